#include "Today/DayUnavailable.h"

#include <gtest/gtest.h>

namespace {
using VeltraneUI::DayUnavailable;
using VeltraneUI::Language;
using Action = DayUnavailable::Action;
} // namespace

TEST(DayUnavailableTest, contentForEachReasonInEveryLanguage)
{
    struct UnavailableCase {
        std::string_view name;
        DayUnavailable::Reason reason;
        Language language;
        std::string_view title;
        std::string_view description;
        std::vector<DayUnavailable::Button> buttons;
    };
    const UnavailableCase cases[] = {
        {"rangeEnglish", DayUnavailable::Reason::outOfRange, Language::en, "This date is out of range",
         "Veltrane covers the years 1901–2100.", {{Action::today, "Go to today", true}}},
        {"rangeKorean", DayUnavailable::Reason::outOfRange, Language::ko, "이 날짜는 지원 범위를 벗어났습니다",
         "Veltrane는 1901–2100년을 지원합니다.", {{Action::today, "오늘로 이동", true}}},
        {"rangeJapanese", DayUnavailable::Reason::outOfRange, Language::ja, "この日付は対応範囲外です",
         "辰帖が対応しているのは西暦1901–2100年です。", {{Action::today, "今日に戻る", true}}},
        {"rangeSimplified", DayUnavailable::Reason::outOfRange, Language::zhHans, "这一天超出支持范围",
         "辰册支持公历 1901–2100 年。", {{Action::today, "回到今天", true}}},
        {"rangeTraditional", DayUnavailable::Reason::outOfRange, Language::zhHant, "這一天超出支援範圍",
         "辰冊支援公曆 1901–2100 年。", {{Action::today, "回到今天", true}}},
        {"rangeHongKong", DayUnavailable::Reason::outOfRange, Language::zhHK, "這一天超出支援範圍",
         "辰冊支援公曆 1901–2100 年。", {{Action::today, "回到今天", true}}},
        {"failedEnglish", DayUnavailable::Reason::failed, Language::en, "Couldn't work out this day",
         "This shouldn't happen. Try again; if it keeps happening, tell us which day and we'll fix it.",
         {{Action::retry, "Try again", true}, {Action::report, "Report a problem", false}}},
        {"failedKorean", DayUnavailable::Reason::failed, Language::ko, "이 날을 계산하지 못했습니다",
         "일어나면 안 되는 문제입니다. 다시 시도해 주세요. 계속 같다면 어느 날짜인지 알려 주시면 고치겠습니다.",
         {{Action::retry, "다시 시도", true}, {Action::report, "문제 신고", false}}},
        {"failedJapanese", DayUnavailable::Reason::failed, Language::ja, "この日を計算できませんでした",
         "本来は起きないはずの問題です。もう一度お試しください。それでも同じ場合は、どの日付かお知らせいただければ修正します。",
         {{Action::retry, "再試行", true}, {Action::report, "問題を報告", false}}},
        {"failedSimplified", DayUnavailable::Reason::failed, Language::zhHans, "这一天暂时算不出来",
         "这不该发生。请再试一次；如果还是一样，告诉我们是哪一天，我们会修好它。",
         {{Action::retry, "重试", true}, {Action::report, "回报问题", false}}},
        {"failedTraditional", DayUnavailable::Reason::failed, Language::zhHant, "這一天暫時算不出來",
         "這不該發生。請再試一次；如果還是一樣，告訴我們是哪一天，我們會修好它。",
         {{Action::retry, "重試", true}, {Action::report, "回報問題", false}}},
        {"failedHongKong", DayUnavailable::Reason::failed, Language::zhHK, "這一天暫時算不出來",
         "這不該發生。請再試一次；如果還是一樣，告訴我們是哪一天，我們會修好它。",
         {{Action::retry, "重試", true}, {Action::report, "回報問題", false}}},
    };
    for (const UnavailableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DayUnavailable content = DayUnavailable::make(c.reason, c.language);
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.description, c.description);
        EXPECT_EQ(content.buttons, c.buttons);
        EXPECT_EQ(content.systemImage, c.reason == DayUnavailable::Reason::outOfRange ? "calendar.badge.exclamationmark"
                                                                                     : "exclamationmark.triangle");
    }
}

TEST(DayUnavailableTest, reasonFollowsTheYear)
{
    struct ReasonCase {
        std::string_view name;
        VeltraneUI::CivilDate day;
        DayUnavailable::Reason reason;
    };
    constexpr ReasonCase cases[] = {
        {"before", {1900, 12, 31}, DayUnavailable::Reason::outOfRange},
        {"firstDay", {1901, 1, 1}, DayUnavailable::Reason::failed},
        {"lastDay", {2100, 12, 31}, DayUnavailable::Reason::failed},
        {"after", {2101, 1, 1}, DayUnavailable::Reason::outOfRange},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayUnavailable::reason(c.day), c.reason);
    }
    // The sentence names the supported years whatever day failed.
    EXPECT_EQ(DayUnavailable::make(DayUnavailable::reason({1900, 1, 1}), Language::en).description,
              DayUnavailable::make(DayUnavailable::reason({2101, 6, 1}), Language::en).description);
}
