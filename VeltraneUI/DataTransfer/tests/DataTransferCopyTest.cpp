#include "DataTransfer/DataTransferCopy.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

namespace Copy = VeltraneUI::DataTransferCopy;
namespace DataArchive = VeltraneUI::DataArchive;
using VeltraneUI::Language;

constexpr Language fiveLanguages[] = {Language::zhHant, Language::zhHans, Language::en, Language::ja, Language::ko};

TEST(DataTransferCopy, CountTexts)
{
    struct CountCase {
        std::int64_t count;
        Language language;
        const char* text;
    };
    const CountCase cases[] = {
        {1, Language::en, "1 item"},       {0, Language::en, "0 items"},     {2, Language::en, "2 items"},
        {12345, Language::en, "12345 items"}, {-1, Language::en, "-1 items"}, {3, Language::zhHant, "3 條"},
        {3, Language::zhHK, "3 條"},       {3, Language::zhHans, "3 条"},    {3, Language::ja, "3件"},
        {3, Language::ko, "3개"},          {1, Language::ja, "1件"},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(Copy::itemCountText(c.count, c.language), c.text) << c.count;
}

TEST(DataTransferCopy, EveryTextInEveryLanguage)
{
    using Text = std::function<std::string(Language)>;
    const std::pair<const char*, Text> texts[] = {
        {"exportTitle", [](Language l) { return std::string(Copy::exportTitle(l)); }},
        {"exportIntro", [](Language l) { return Copy::exportIntro(l); }},
        {"includedHeader", [](Language l) { return std::string(Copy::includedHeader(l)); }},
        {"eventsLabel", [](Language l) { return std::string(Copy::eventsLabel(l)); }},
        {"remindersLabel", [](Language l) { return std::string(Copy::remindersLabel(l)); }},
        {"excludedHeader", [](Language l) { return std::string(Copy::excludedHeader(l)); }},
        {"excludedSystemEvents", [](Language l) { return std::string(Copy::excludedSystemEvents(l)); }},
        {"excludedPreferences", [](Language l) { return std::string(Copy::excludedPreferences(l)); }},
        {"exportButton", [](Language l) { return std::string(Copy::exportButton(l)); }},
        {"cancelButton", [](Language l) { return std::string(Copy::cancelButton(l)); }},
        {"importTitle", [](Language l) { return std::string(Copy::importTitle(l)); }},
        {"importIntro", [](Language l) { return Copy::importIntro(l); }},
        {"chooseAnotherFile", [](Language l) { return std::string(Copy::chooseAnotherFile(l)); }},
        {"planHeader", [](Language l) { return std::string(Copy::planHeader(l)); }},
        {"note", [](Language l) { return Copy::note(l); }},
        {"importButton", [](Language l) { return std::string(Copy::importButton(l)); }},
        {"chooseFile", [](Language l) { return std::string(Copy::chooseFile(l)); }},
        {"saveFailure", [](Language l) { return std::string(Copy::saveFailure(l)); }},
        {"importWriteFailure", [](Language l) { return std::string(Copy::importWriteFailure(l)); }},
        {"jsonFilterName", [](Language l) { return std::string(Copy::jsonFilterName(l)); }},
    };
    for (const auto& [name, text] : texts) {
        std::set<std::string> forms;
        for (const Language language : fiveLanguages) {
            EXPECT_FALSE(text(language).empty()) << name;
            forms.insert(text(language));
        }
        EXPECT_EQ(text(Language::zhHK), text(Language::zhHant)) << name;
        // Traditional and simplified Chinese may agree on a text; the other languages have their own.
        EXPECT_GE(forms.size(), 4U) << name;
    }
}

TEST(DataTransferCopy, IntrosReadAsOneParagraph)
{
    EXPECT_EQ(Copy::exportIntro(Language::en),
              "Exports a JSON file with the events and reminders you created in Veltrane. After switching devices or "
              "reinstalling, read them back with Import.");
    EXPECT_EQ(Copy::exportIntro(Language::zhHant),
              "匯出一份 JSON 檔，內含您在辰冊裡自己建立的事件與提醒。換機或重裝後，可以用「資料匯入」把它們讀回來。");
    EXPECT_EQ(Copy::exportIntro(Language::ja).find('\n'), std::string::npos);
    EXPECT_EQ(Copy::note(Language::en),
              "Where both sides have the same item, the newer one wins; when that cannot be decided, the copy on this "
              "device is kept. Anything you have here that is not in the file stays — importing never deletes anything.");
    // The sheet titles are the privacy centre's names of the two actions.
    EXPECT_EQ(Copy::importTitle(Language::zhHant), "資料匯入");
    EXPECT_EQ(Copy::exportTitle(Language::ko), "데이터 내보내기");
}

TEST(DataTransferCopy, OneMessagePerErrorWhateverItsPayload)
{
    using Error = DataArchive::ImportError;
    const Error errors[] = {Error::newerFormat(2), Error::tooLarge(9'000'000), Error::tooManyEntries(6000), Error::notReadable(),
                            Error::empty()};
    for (const Language language : fiveLanguages) {
        std::set<std::string_view> messages;
        for (const Error& error : errors)
            messages.insert(Copy::message(error, language));
        EXPECT_EQ(messages.size(), 5U);
        EXPECT_EQ(Copy::message(Error::newerFormat(7), language), Copy::message(Error::newerFormat(2), language));
        EXPECT_EQ(Copy::message(Error::tooLarge(1), language), Copy::message(Error::tooLarge(2), language));
    }
    EXPECT_EQ(Copy::message(Error::empty(), Language::en), "There is nothing in this file to import.");
    EXPECT_EQ(Copy::label(DataArchive::Disposition::skippedOlder, Language::en), "Kept the version here");
    EXPECT_EQ(Copy::label(DataArchive::Disposition::updated, Language::zhHK), "更新既有條目");
}

} // namespace
