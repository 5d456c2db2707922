#include "Today/DayUnavailable.h"

#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

namespace {

constexpr LocalizedText outOfRangeTitle{"這一天超出支援範圍", {}, "这一天超出支持范围", "This date is out of range",
                                        "この日付は対応範囲外です", "이 날짜는 지원 범위를 벗어났습니다"};
constexpr LocalizedText failedTitle{"這一天暫時算不出來", {}, "这一天暂时算不出来", "Couldn't work out this day",
                                    "この日を計算できませんでした", "이 날을 계산하지 못했습니다"};
constexpr LocalizedText failedExplanation{
    "這不該發生。請再試一次；如果還是一樣，告訴我們是哪一天，我們會修好它。",
    {},
    "这不该发生。请再试一次；如果还是一样，告诉我们是哪一天，我们会修好它。",
    "This shouldn't happen. Try again; if it keeps happening, tell us which day and we'll fix it.",
    "本来は起きないはずの問題です。もう一度お試しください。それでも同じ場合は、どの日付かお知らせいただければ修正します。",
    "일어나면 안 되는 문제입니다. 다시 시도해 주세요. 계속 같다면 어느 날짜인지 알려 주시면 고치겠습니다.",
};
// The range sentence: prefix, 1901, an en dash, 2100, suffix.
constexpr LocalizedText rangePrefix{"辰冊支援公曆 ", {}, "辰册支持公历 ", "Veltrane covers the years ", "辰帖が対応しているのは西暦",
                                    "Veltrane는 "};
constexpr LocalizedText rangeSuffix{" 年。", {}, " 年。", ".", "年です。", "년을 지원합니다."};
constexpr LocalizedText goToTodayText{"回到今天", {}, "回到今天", "Go to today", "今日に戻る", "오늘로 이동"};
constexpr LocalizedText tryAgainText{"重試", {}, "重试", "Try again", "再試行", "다시 시도"};
constexpr LocalizedText reportText{"回報問題", {}, "回报问题", "Report a problem", "問題を報告", "문제 신고"};

} // namespace

DayUnavailable DayUnavailable::make(Reason reason, Language language)
{
    if (reason == Reason::outOfRange) {
        return {
            .title = std::string(outOfRangeTitle(language)),
            .systemImage = "calendar.badge.exclamationmark",
            .description = std::string(rangePrefix(language)) + "1901–2100" + std::string(rangeSuffix(language)),
            .buttons = {{Action::today, std::string(goToTodayText(language)), true}},
        };
    }
    return {
        .title = std::string(failedTitle(language)),
        .systemImage = "exclamationmark.triangle",
        .description = std::string(failedExplanation(language)),
        .buttons = {{Action::retry, std::string(tryAgainText(language)), true},
                    {Action::report, std::string(reportText(language)), false}},
    };
}

DayUnavailable::Reason DayUnavailable::reason(const CivilDate& day) noexcept
{
    return day.year >= 1901 && day.year <= 2100 ? Reason::failed : Reason::outOfRange;
}

} // namespace VeltraneUI
