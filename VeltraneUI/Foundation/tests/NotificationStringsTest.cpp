/*
 * Checks how a stored language code decides the language of notification text. For each row a
 * fresh temporary settings file may get a code, settingsLanguage reads the language back, and the
 * label for the open action is compared where the row gives one.
 */
#include "Foundation/NotificationStrings.h"

#include <Platform/Defaults.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using VeltraneUI::Language;

struct NotificationLanguageCase {
    const char* name;
    std::optional<const char*> stored;   // none: the settings file has no language
    Language language;
    // Null where the language depends on the device, so no fixed label can be expected.
    const char* open;
};

} // namespace

// The agent speaks the language the app keeps in its settings; without a readable one, the device's.
TEST(NotificationStrings, theOpenActionFollowsTheSettingsLanguage)
{
    const Language device = VeltraneUI::deviceDefaultLanguage();
    const NotificationLanguageCase cases[] = {
        {"Simplified Chinese", "zh-Hans", Language::zhHans, "打开"},
        {"Traditional Chinese", "zh-Hant", Language::zhHant, "打開"},
        {"Japanese", "ja", Language::ja, "開く"},
        {"Korean", "ko", Language::ko, "열기"},
        {"English", "en", Language::en, "Open"},
        {"an unknown code", "xx-YY", device, nullptr},
        {"nothing stored", std::nullopt, device, nullptr},
    };
    for (const NotificationLanguageCase& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        Platform::Defaults settings(std::filesystem::path(folder.path().toStdString()) / "defaults.json");
        if (row.stored) {
            // A true result means the write failed; stopping here keeps that from being mistaken
            // for a file with no language.
            ASSERT_FALSE(settings.setString("settings.language", *row.stored));
        }
        const Language language = VeltraneUI::NotificationStrings::settingsLanguage(settings);
        EXPECT_EQ(language, row.language);
        if (row.open) {
            EXPECT_EQ(VeltraneUI::NotificationStrings::openAction(language), row.open);
        }
    }
}
