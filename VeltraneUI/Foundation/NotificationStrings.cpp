#include "Foundation/NotificationStrings.h"

#include "Foundation/LocalizedText.h"

#include <Platform/Defaults.h>

namespace VeltraneUI::NotificationStrings {

namespace {

constexpr LocalizedText openActionText{"打開", {}, "打开", "Open", "開く", "열기"};
// The settings key the app writes its interface language under.
constexpr std::string_view settingsLanguageKey = "settings.language";

} // namespace

std::string_view openAction(Language language) noexcept { return openActionText(language); }

Language settingsLanguage(const Platform::Defaults& settings)
{
    if (const auto stored = settings.string(settingsLanguageKey))
        if (const auto language = CalendarCore::fromRawValue<Language>(*stored))
            return *language;
    return deviceDefaultLanguage();
}

} // namespace VeltraneUI::NotificationStrings
