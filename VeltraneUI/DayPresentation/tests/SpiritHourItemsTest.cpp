#include "DayPresentation/SpiritHourItems.h"

#include "DayPresentation/DerivationCopy.h"

#include <CalendarCore/PositionHourSpirits.h>
#include <CalendarCore/SpiritThings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace VeltraneUI;
using CalendarCore::SpiritOrigin;

namespace {

CalendarCore::Almanac::Day sampleDay()
{
    return CalendarCore::Almanac::day({2024, 3, 15}, CalendarCore::PostingRules::TriggerKey::semantic);
}

std::vector<std::string> paragraphs(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2)
        result.push_back(text.substr(start, end - start));
    result.push_back(text.substr(start));
    return result;
}

TEST(SpiritItems, oneItemPerNameInCodePointOrder)
{
    auto day = sampleDay();
    day.auspiciousSpirits = {"龍德", "天德", "月德"};
    day.inauspiciousSpirits = {"天德", "滿德星"};
    struct Case { Language language; std::vector<std::string> texts; };
    const Case cases[] = {
        {Language::zhHant, {"天德", "月德", "滿德星", "龍德"}},
        {Language::zhHans, {"天德", "月德", "满德星", "龙德"}},
        {Language::ja,     {"天徳", "月徳", "満徳星", "龍徳"}},
        {Language::en,     {"天德", "月德", "滿德星", "龍德"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto items = AlmanacDayPresenter::spiritItems(day, c.language, {});
        std::vector<std::string> texts;
        for (const auto& item : items) {
            texts.push_back(item.text);
            EXPECT_EQ(item.kind, DesignTokens::ContentKind::interpretive);
            EXPECT_TRUE(item.provenance);
            EXPECT_FALSE(item.isEditorialTranslation);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(SpiritItems, notesSayWhatEachSpiritCarried)
{
    auto day = sampleDay();
    day.spiritOrigins = {{"天德", {SpiritOrigin::monthAndDayPillar, SpiritOrigin::dayBranch}}};
    day.attribution.auspicious = {{"祭祀", "天德"}, {"嫁娶", "天德"}, {"嫁娶", "月德"}, {"上冊受封", "天德"},
                                  {"諸事不忌", "天德"}, {"祭祀", "天德"}};
    day.attribution.inauspicious = {{"出行", "天德"}, {"祭祀", "月德"}};
    day.keptThroughGrading = {{"祭祀", "嫁娶", "上冊受封", "諸事不忌"}, {"出行"}};
    // 上冊受封 was left out of the shown lists (obsolete); markers are never named.
    const AlmanacDayPresenter::TextMap texts{{"祭祀", "Offerings"}, {"嫁娶", "Wedding"}, {"出行", "Travel"}};
    const auto note = paragraphs(AlmanacDayPresenter::spiritNote("天德", day, Language::en, texts));
    ASSERT_EQ(note.size(), 5u);
    EXPECT_EQ(note[0], DerivationCopy::originText(SpiritOrigin::monthAndDayPillar, day, Language::en));
    EXPECT_EQ(note[1], DerivationCopy::originText(SpiritOrigin::dayBranch, day, Language::en));
    EXPECT_EQ(note[2], "Favourable items it put on today's list: Offerings, Wedding");
    EXPECT_EQ(note[3], "Unfavourable items it put on today's list: Travel");
    EXPECT_EQ(note[4], DerivationCopy::tableSource(Language::en));

    // Words that did not survive grading are not named.
    day.keptThroughGrading = {};
    EXPECT_EQ(AlmanacDayPresenter::keptItemTexts(day.attribution.auspicious, day.keptThroughGrading.auspicious, "天德",
                                                 texts),
              std::vector<std::string>{});
}

TEST(SpiritItems, noneKeptOrNothingCarried)
{
    auto day = sampleDay();
    day.spiritOrigins.clear();
    day.attribution = {};
    const auto withWords = std::ranges::find_if(CalendarCore::SpiritThings::bySpirit(), [](const auto& entry) {
        return !entry.second.auspicious.empty();
    });
    const auto withoutWords = std::ranges::find_if(CalendarCore::SpiritThings::bySpirit(), [](const auto& entry) {
        return entry.second.auspicious.empty() && entry.second.inauspicious.empty();
    });
    ASSERT_NE(withWords, CalendarCore::SpiritThings::bySpirit().end());
    ASSERT_NE(withoutWords, CalendarCore::SpiritThings::bySpirit().end());
    const std::string sourceLine(DerivationCopy::tableSource(Language::ja));
    EXPECT_EQ(AlmanacDayPresenter::spiritNote(withWords->first, day, Language::ja, {}),
              std::string(DerivationCopy::noneKept(Language::ja)) + "\n\n" + sourceLine);
    EXPECT_EQ(AlmanacDayPresenter::spiritNote(withoutWords->first, day, Language::ja, {}),
              std::string(DerivationCopy::carriesNothing(Language::ja)) + "\n\n" + sourceLine);
    EXPECT_EQ(AlmanacDayPresenter::spiritNote("不在表中", day, Language::ja, {}),
              std::string(DerivationCopy::carriesNothing(Language::ja)) + "\n\n" + sourceLine);
}

TEST(HourItems, twelveHoursWithTheirGods)
{
    const auto day = sampleDay();
    struct Case { Language language; bool editorial; };
    for (const Case& c : {Case{Language::zhHant, false}, Case{Language::zhHans, false}, Case{Language::en, true},
                          Case{Language::ja, false}, Case{Language::ko, true}}) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto items = AlmanacDayPresenter::hourItems(day, c.language);
        ASSERT_EQ(items.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            const std::int64_t clockHour = i == 0 ? 0 : static_cast<std::int64_t>(2 * i - 1);
            const auto god = CalendarCore::PositionHourSpirits::hourGod({day.year, day.month, day.day}, clockHour);
            const auto branch = AlmanacDayPresenter::hourBranches[i];
            const bool good = day.hourAuspicious[i];
            const auto lines = paragraphs(items[i].provenance.value());
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0], DerivationCopy::hourGodLine(branch, god, good, c.language));
            EXPECT_EQ(lines[1], paragraphs(items[0].provenance.value())[1]);
            EXPECT_EQ(items[i].isEditorialTranslation, c.editorial);
            EXPECT_FALSE(items[i].isUncertainTranslation);
        }
    }
    const auto en = AlmanacDayPresenter::hourItems(day, Language::en);
    EXPECT_EQ(en[0].text, std::string("子 hour · ") + (day.hourAuspicious[0] ? "Good" : "Bad"));
    EXPECT_EQ(AlmanacDayPresenter::hourItems(day, Language::ko)[11].text,
              std::string("亥시 · ") + (day.hourAuspicious[11] ? "길" : "흉"));
    EXPECT_EQ(paragraphs(*AlmanacDayPresenter::hourItems(day, Language::zhHant)[0].provenance)[1],
              "時辰吉凶按黃道黑道十二神：以日支起例，十二神依時辰順排。青龍、明堂、金匱、天德、玉堂、司命六神為黃道（吉），"
              "其餘為黑道（凶）。");
}

} // namespace
