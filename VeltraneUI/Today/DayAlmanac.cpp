#include "Today/DayAlmanac.h"

#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

constexpr LocalizedText gradeTrailingText{"口徑說明", {}, "口径说明", "How this is derived", "評価の基準", "평가 기준"};
constexpr LocalizedText yiJiTitleText{"宜 · 忌", {}, "宜 · 忌", "Favourable · Unfavourable", "宜 · 忌", "길(宜) · 흉(忌)"};
constexpr LocalizedText showAllText{"展開全部", {}, "展开全部", "Show all", "すべて表示", "모두 보기"};
constexpr LocalizedText showLessText{"收起", {}, "收起", "Show less", "折りたたむ", "접기"};
constexpr LocalizedText clashTitleText{"沖煞", {}, "冲煞", "Clash", "沖煞", "충살"};
constexpr LocalizedText sourceLabelText{"參照", {}, "参照", "Reference", "参照", "참조"};
constexpr LocalizedText basisLabelText{"依據說明", {}, "依据说明", "How it works", "根拠の説明", "근거 설명"};
constexpr LocalizedText fullSpiritsText{"完整神煞", {}, "完整神煞", "Full spirit list", "神煞一覧", "신살 전체 목록"};

DayAlmanac::Block block(DayDetail::Block kind, const DayPresentation& presentation, Language language, bool yiJiExpanded,
                        bool isToday)
{
    const Labels labels{language};
    switch (kind) {
    case DayDetail::Block::grade:
        return {kind, std::string(GradePills::gradePrefix(language, isToday)),
                DayAlmanac::Trailing{std::string(gradeTrailingText(language)), DayAlmanac::TrailingAction::openGradeProvenance}};
    case DayDetail::Block::yiji: {
        DayAlmanac::Block result{kind, std::string(yiJiTitleText(language)), std::nullopt};
        if (DayDetail::yiJiNeedsExpand(presentation.auspicious.size(), presentation.inauspicious.size())) {
            result.trailing = DayAlmanac::Trailing{
                std::string(yiJiExpanded ? showLessText(language) : showAllText(language)),
                DayAlmanac::TrailingAction::toggleYiJi,
            };
        }
        return result;
    }
    case DayDetail::Block::clash: return {kind, std::string(clashTitleText(language)), std::nullopt};
    case DayDetail::Block::hours: break;
    }
    return {DayDetail::Block::hours, std::string(labels.twelveHoursTitle()), std::nullopt};
}

} // namespace

DayAlmanac DayAlmanac::make(const DayPresentation& presentation, Region productRegion, Language language,
                            const State& state)
{
    const Labels labels{language};
    const bool longLists = DayDetail::yiJiNeedsExpand(presentation.auspicious.size(), presentation.inauspicious.size());
    const std::optional<std::size_t> limit =
        longLists && !state.yiJiExpanded ? std::optional(DayDetail::yiJiCollapsedCount) : std::nullopt;

    DayAlmanac almanac{
        .sourceLabel = std::string(sourceLabelText(language)),
        .sourceName = std::string(labels.sourceBookTitle()),
        .basisLabel = std::string(basisLabelText(language)),
        .verification = presentation.verificationNote,
        .blocks = {},
        .grade = GradePills::make(presentation.gradeTier, language, state.isToday),
        .yiji = YiJiColumns::make(presentation.auspicious, presentation.inauspicious, language, limit),
        .clash = presentation.clash,
        .hours = HourChips::make(presentation.hours, state.currentHour, language),
        .advancedTitle = std::string(labels.advancedTitle()),
        .advanced = presentation.advanced,
        .spirits = presentation.spirits,
        .rawGrade = presentation.rawGrade,
        .fullSpiritsLink = state.offersFullSpirits ? std::optional(std::string(fullSpiritsText(language))) : std::nullopt,
    };
    for (const DayDetail::Block kind : DayDetail::almanacOrder(productRegion))
        almanac.blocks.push_back(block(kind, presentation, language, state.yiJiExpanded, state.isToday));
    return almanac;
}

DayAlmanac::Tap DayAlmanac::activityTap(const DisplayItem& item, bool offersTerms)
{
    if (item.termKey && offersTerms)
        return {Tap::Kind::term, item, *item.termKey};
    return {Tap::Kind::provenance, item, {}};
}

std::optional<DisplayItem> DayAlmanac::hourTap(const DayPresentation& presentation, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= presentation.hourItems.size())
        return std::nullopt;
    return presentation.hourItems[static_cast<std::size_t>(index)];
}

} // namespace VeltraneUI
