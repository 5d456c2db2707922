#include "Today/DayAlmanac.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeltraneUI::DayAlmanac;
using VeltraneUI::DayPresentation;
using VeltraneUI::DisplayItem;
using VeltraneUI::GradePills;
using VeltraneUI::HourChips;
using VeltraneUI::Language;
using VeltraneUI::Region;
using VeltraneUI::YiJiColumns;
using Tier = VeltraneUI::AlmanacDayPresenter::Tier;
namespace DD = VeltraneUI::DayDetail;

std::vector<DisplayItem> almanacItems(const std::string& prefix, int count)
{
    std::vector<DisplayItem> items;
    for (int i = 1; i <= count; ++i)
        items.push_back({.text = prefix + std::to_string(i), .kind = VeltraneUI::DesignTokens::ContentKind::interpretive});
    return items;
}

DayPresentation almanacPresentation(int good, int bad)
{
    DayPresentation presentation;
    presentation.civilDate = {2026, 3, 5};
    presentation.auspicious = almanacItems("good ", good);
    presentation.inauspicious = almanacItems("bad ", bad);
    presentation.grade = {.text = "grade"};
    presentation.gradeTier = Tier::good;
    presentation.clash = {.text = "clash"};
    static const char* const branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
    for (int i = 0; i < 12; ++i) {
        presentation.hours.push_back({branches[i], i % 2 == 0});
        presentation.hourItems.push_back({.text = std::string(branches[i]) + " hour"});
    }
    presentation.verificationNote = "checked";
    return presentation;
}

std::vector<std::string> shownTexts(const YiJiColumns::Column& column)
{
    std::vector<std::string> texts;
    for (const YiJiColumns::Row& row : column.rows)
        texts.push_back(row.item.text);
    return texts;
}

} // namespace

TEST(DayAlmanacTest, columnLimitsAndTrailingLabels)
{
    struct LimitCase {
        std::string_view name;
        int good;
        int bad;
        bool expanded;
        Language language;
        std::optional<std::string_view> trailing;
        std::size_t goodShown;
        std::size_t badShown;
        bool goodDash;
        bool badDash;
    };
    constexpr LimitCase cases[] = {
        {"sixAndSixShowWhole", 6, 6, false, Language::en, std::nullopt, 6, 6, false, false},
        {"sevenAndOneCollapsed", 7, 1, false, Language::en, "Show all", 6, 1, false, false},
        {"sevenAndOneExpanded", 7, 1, true, Language::en, "Show less", 7, 1, false, false},
        {"nineAndTwoCollapsed", 9, 2, false, Language::zhHant, "展開全部", 6, 2, false, false},
        {"nineAndTwoExpandedSimplified", 9, 2, true, Language::zhHans, "收起", 9, 2, false, false},
        {"emptyFavourable", 0, 3, false, Language::ko, std::nullopt, 0, 3, true, false},
        {"bothEmpty", 0, 0, false, Language::ja, std::nullopt, 0, 0, true, true},
        {"unfavourableLongJapanese", 2, 8, false, Language::ja, "すべて表示", 2, 6, false, false},
        {"expandedFlagWithShortLists", 3, 3, true, Language::en, std::nullopt, 3, 3, false, false},
        {"hongKongCollapsed", 7, 0, false, Language::zhHK, "展開全部", 6, 0, false, true},
        {"koreanExpanded", 0, 7, true, Language::ko, "접기", 0, 7, true, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DayAlmanac almanac =
            DayAlmanac::make(almanacPresentation(c.good, c.bad), Region::taiwan, c.language, {.yiJiExpanded = c.expanded});
        const DayAlmanac::Block& yiji = almanac.blocks.front();
        ASSERT_EQ(yiji.kind, DD::Block::yiji);
        if (c.trailing) {
            ASSERT_TRUE(yiji.trailing.has_value());
            EXPECT_EQ(yiji.trailing->label, *c.trailing);
            EXPECT_EQ(yiji.trailing->action, DayAlmanac::TrailingAction::toggleYiJi);
        } else {
            EXPECT_FALSE(yiji.trailing.has_value());
        }
        EXPECT_EQ(almanac.yiji.good.rows.size(), c.goodShown);
        EXPECT_EQ(almanac.yiji.bad.rows.size(), c.badShown);
        EXPECT_EQ(almanac.yiji.good.showsEmptyMark, c.goodDash);
        EXPECT_EQ(almanac.yiji.bad.showsEmptyMark, c.badDash);
    }
    EXPECT_EQ(YiJiColumns::emptyMark, "—");
}

TEST(DayAlmanacTest, columnRowsKeepOrderAndCarryTheirTitle)
{
    const auto columns = YiJiColumns::make(almanacItems("good ", 9), almanacItems("bad ", 2), Language::en, 6);
    EXPECT_EQ(shownTexts(columns.good),
              (std::vector<std::string>{"good 1", "good 2", "good 3", "good 4", "good 5", "good 6"}));
    EXPECT_EQ(shownTexts(columns.bad), (std::vector<std::string>{"bad 1", "bad 2"}));
    EXPECT_EQ(columns.good.rows.front().accessibleLabel, "Favourable good 1");
    EXPECT_EQ(columns.bad.rows.back().accessibleLabel, "Unfavourable bad 2");
    EXPECT_EQ(columns.good.fill, VeltraneUI::DesignTokens::semanticAuspicious.colors);
    EXPECT_EQ(columns.bad.fill, VeltraneUI::DesignTokens::semanticInauspicious.colors);

    struct HeaderCase {
        std::string_view name;
        Language language;
        std::string_view good;
        std::string_view bad;
    };
    constexpr HeaderCase cases[] = {
        {"traditional", Language::zhHant, "宜", "忌"}, {"hongKong", Language::zhHK, "宜", "忌"},
        {"simplified", Language::zhHans, "宜", "忌"},  {"english", Language::en, "Favourable", "Unfavourable"},
        {"japanese", Language::ja, "宜", "忌"},        {"korean", Language::ko, "길(宜)", "흉(忌)"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = YiJiColumns::make({}, almanacItems("x", 1), c.language, std::nullopt);
        EXPECT_EQ(shown.good.title, c.good);
        EXPECT_EQ(shown.bad.title, c.bad);
        EXPECT_EQ(shown.bad.rows.front().accessibleLabel, std::string(c.bad) + " x1");
    }
}

TEST(DayAlmanacTest, gradePillsAndTheirLabel)
{
    struct PillCase {
        std::string_view name;
        Tier current;
        Language language;
        std::array<std::string_view, 3> texts;
        std::size_t currentIndex;
        std::string_view label;
    };
    constexpr PillCase cases[] = {
        {"englishPlain", Tier::plain, Language::en, {"Very favourable", "Moderately favourable", "Neutral"}, 2, "Today's rating Neutral"},
        {"englishBest", Tier::best, Language::en, {"Very favourable", "Moderately favourable", "Neutral"}, 0, "Today's rating Very favourable"},
        {"korean", Tier::good, Language::ko, {"상길", "중길", "평"}, 1, "오늘의 등급 중길"},
        {"traditional", Tier::best, Language::zhHant, {"上吉", "中吉", "平"}, 0, "今日評等 上吉"},
        {"hongKong", Tier::plain, Language::zhHK, {"上吉", "中吉", "平"}, 2, "今日評等 平"},
        {"simplified", Tier::good, Language::zhHans, {"上吉", "中吉", "平"}, 1, "今日评等 中吉"},
        {"japanese", Tier::good, Language::ja, {"上吉", "中吉", "平"}, 1, "本日の評価 中吉"},
    };
    for (const PillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GradePills pills = GradePills::make(c.current, c.language);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(pills.pills[i].text, c.texts[i]);
            EXPECT_EQ(pills.pills[i].tier, DD::tiers[i]);
            EXPECT_EQ(pills.pills[i].current, i == c.currentIndex);
        }
        EXPECT_EQ(pills.accessibleLabel, c.label);
    }
    // Another day than today: the block's title and the label speak of that day.
    EXPECT_EQ(GradePills::make(Tier::plain, Language::en, false).accessibleLabel, "This day's rating Neutral");
    EXPECT_EQ(GradePills::make(Tier::good, Language::ja, false).accessibleLabel, "この日の評価 中吉");
    const DayAlmanac otherDay =
        DayAlmanac::make(almanacPresentation(2, 2), Region::taiwan, Language::zhHant, {.isToday = false});
    const auto grade = std::ranges::find(otherDay.blocks, DD::Block::grade, &DayAlmanac::Block::kind);
    ASSERT_NE(grade, otherDay.blocks.end());
    EXPECT_EQ(grade->title, "當日評等");
}

TEST(DayAlmanacTest, hourChipLabels)
{
    const DayPresentation presentation = almanacPresentation(1, 1);
    struct ChipCase {
        std::string_view name;
        Language language;
        std::optional<int> current;
        std::size_t index;
        std::string_view label;
    };
    constexpr ChipCase cases[] = {
        {"englishCurrentFirst", Language::en, 0, 0, "子時 Good Now"},
        {"englishOther", Language::en, 0, 1, "丑時 Bad"},
        {"traditionalNow", Language::zhHant, 0, 0, "子時 吉 現"},
        {"hongKongNow", Language::zhHK, 3, 3, "卯時 凶 現"},
        {"simplifiedNow", Language::zhHans, 8, 8, "申時 吉 现"},
        {"japaneseNow", Language::ja, 11, 11, "亥時 凶 今"},
        {"koreanNow", Language::ko, 4, 4, "辰時 길 지금"},
        {"koreanNoCurrent", Language::ko, std::nullopt, 4, "辰時 길"},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HourChips chips = HourChips::make(presentation.hours, c.current, c.language);
        ASSERT_EQ(chips.chips.size(), 12U);
        EXPECT_EQ(chips.chips[c.index].accessibleLabel, c.label);
        int currentCount = 0;
        for (const HourChips::Chip& chip : chips.chips)
            currentCount += chip.current ? 1 : 0;
        EXPECT_EQ(currentCount, c.current ? 1 : 0);
    }
}

TEST(DayAlmanacTest, blocksFollowTheRegionAndTapsTheirItems)
{
    const DayPresentation presentation = almanacPresentation(2, 2);
    const DayAlmanac hongKong = DayAlmanac::make(presentation, Region::hongKong, Language::zhHK, {});
    const DayAlmanac taiwan = DayAlmanac::make(presentation, Region::taiwan, Language::zhHant, {});
    std::vector<std::string> hongKongTitles;
    for (const DayAlmanac::Block& block : hongKong.blocks)
        hongKongTitles.push_back(block.title);
    EXPECT_EQ(hongKongTitles, (std::vector<std::string>{"今日評等", "宜 · 忌", "沖煞", "十二時辰吉凶"}));
    EXPECT_EQ(taiwan.blocks.front().kind, DD::Block::yiji);
    EXPECT_EQ(taiwan.blocks[1].trailing,
              (DayAlmanac::Trailing{"口徑說明", DayAlmanac::TrailingAction::openGradeProvenance}));
    EXPECT_EQ(taiwan.sourceLabel, "參照");
    EXPECT_EQ(taiwan.sourceName, "《欽定協紀辨方書》");
    EXPECT_EQ(taiwan.basisLabel, "依據說明");
    EXPECT_EQ(taiwan.verification, "checked");
    EXPECT_FALSE(taiwan.fullSpiritsLink.has_value());

    const DayAlmanac english = DayAlmanac::make(presentation, Region::overseas, Language::en, {.offersFullSpirits = true});
    EXPECT_EQ(english.blocks[0].title, "Favourable · Unfavourable");
    EXPECT_EQ(english.blocks[1].title, "Today's rating");
    EXPECT_EQ(english.blocks[1].trailing->label, "How this is derived");
    EXPECT_EQ(english.blocks[2].title, "Clash");
    EXPECT_EQ(english.blocks[3].title, "Twelve double-hours");
    EXPECT_EQ(english.fullSpiritsLink, "Full spirit list");
    EXPECT_EQ(english.advancedTitle, "Advanced almanac");

    DisplayItem withTerm{.text = "Marriage", .termKey = "嫁娶"};
    DisplayItem withoutTerm{.text = "Nothing favourable"};
    EXPECT_EQ(DayAlmanac::activityTap(withTerm, true), (DayAlmanac::Tap{DayAlmanac::Tap::Kind::term, withTerm, "嫁娶"}));
    EXPECT_EQ(DayAlmanac::activityTap(withTerm, false).kind, DayAlmanac::Tap::Kind::provenance);
    EXPECT_EQ(DayAlmanac::activityTap(withoutTerm, true), (DayAlmanac::Tap{DayAlmanac::Tap::Kind::provenance, withoutTerm, {}}));

    EXPECT_EQ(DayAlmanac::hourTap(presentation, 7)->text, "未 hour");
    EXPECT_FALSE(DayAlmanac::hourTap(presentation, 12).has_value());
    EXPECT_FALSE(DayAlmanac::hourTap(presentation, -1).has_value());

    const DayAlmanac running = DayAlmanac::make(presentation, Region::taiwan, Language::en, {.currentHour = 8});
    EXPECT_TRUE(running.hours.chips[8].current);
}
