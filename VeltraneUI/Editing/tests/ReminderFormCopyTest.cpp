/*
 * Checks the reminder wording in every supported language: day counts, kind names, date phrases,
 * validation messages, notes and prompts. One large table pairs a closure that takes only the
 * language with its expected texts, and a single loop runs each closure for all six language
 * values. Two smaller tests cover when a date phrase is left out and that no two validation
 * messages read the same within a language. Rules are put together by helpers that each set one
 * group of fields.
 */
#include "Editing/ReminderFormCopy.h"

#include <CalendarCore/EnumTraits.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Copy = VeltraneUI::ReminderCopy;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;

namespace {

// One text in the five wordings, zh-Hant standing for Hong Kong too.
struct CopyFiveCase {
    // The name appears only in the failure trace. It and the expected texts can be views because
    // the table fills them from string literals, which last as long as the program.
    std::string_view name;
    // Hides the differing arguments of the copy functions behind one signature. It returns
    // std::string, so rows whose function gives another string type convert it explicitly.
    std::function<std::string(Language)> text;
    std::string_view zhHant;
    std::string_view zhHans;
    std::string_view en;
    std::string_view ja;
    std::string_view ko;
};

// Sets only the kind and the calendar flag; the other fields keep the defaults of ReminderRule,
// and the helpers below add dates where a case needs them.
ReminderRule copyRule(ReminderKind kind, bool lunar)
{
    ReminderRule rule;
    rule.kind = kind;
    rule.usesLunarCalendar = lunar;
    return rule;
}

// Takes the rule by value and returns the changed copy, so calls can be nested and the rule passed
// in stays as it was.
ReminderRule withLunar(ReminderRule rule, std::int64_t month, std::int64_t day, bool leap)
{
    rule.lunarMonth = month;
    rule.lunarDay = day;
    rule.isLeapMonth = leap;
    return rule;
}

// Leaves the calendar flag and the lunar fields alone. That makes it possible to build a lunar
// rule that still carries a Gregorian date.
ReminderRule withAnchor(ReminderRule rule, CivilDate anchor)
{
    rule.gregorianAnchor = anchor;
    return rule;
}

} // namespace

TEST(ReminderFormCopy, fiveLanguages)
{
    using Issue = VeltraneUI::ReminderForm::Issue;
    const ReminderRule leapFour = withLunar(copyRule(ReminderKind::lunarRecurring, true), 4, 5, true);
    const ReminderRule lastMonth = withLunar(copyRule(ReminderKind::birthday, true), 12, 30, false);
    // The lunar flag is on, yet a Gregorian phrase is expected: for a countdown the kind decides,
    // not the flag.
    const ReminderRule countdown = withAnchor(copyRule(ReminderKind::countdown, true), {2026, 3, 5});
    // A birthday follows its flag, so here it must be off for the Gregorian phrase to appear. The
    // phrase repeats yearly and leaves out the year 2000, while the countdown above names its full
    // date.
    const ReminderRule leapBirthday = withAnchor(copyRule(ReminderKind::birthday, false), {2000, 2, 29});
    // Closures that capture by reference use the rules declared above, which outlive the table. An
    // absent phrase becomes "-", so it shows up as a plain mismatch. Day counts of 0, 1 and 3
    // cover the English plural, where only 1 takes "day". A lead of 0 is worded as the day itself
    // and not as a count. The past note has two forms: a target of 1 March seen on 10 March has
    // passed, while a target of 10 March on that same day means the reminder has already gone out.
    const std::vector<CopyFiveCase> cases{
        {"day count 3", [](Language l) { return Copy::dayCount(3, l); }, "3 天", "3 天", "3 days", "3日", "3일"},
        {"day count 1", [](Language l) { return Copy::dayCount(1, l); }, "1 天", "1 天", "1 day", "1日", "1일"},
        {"day count 0", [](Language l) { return Copy::dayCount(0, l); }, "0 天", "0 天", "0 days", "0日", "0일"},
        {"lead 0", [](Language l) { return Copy::leadLabel(0, l); }, "當天", "当天", "On the day", "当日", "당일"},
        {"lead 7", [](Language l) { return Copy::leadLabel(7, l); }, "7 天", "7 天", "7 days", "7日", "7일"},
        {"title too long", [](Language l) { return Copy::issueMessage(Issue::titleTooLong, l); }, "標題最多 60 字。",
         "标题最多 60 字。", "The title can be at most 60 characters.", "タイトルは最大60文字です。",
         "제목은 최대 60자입니다."},
        {"empty title", [](Language l) { return Copy::issueMessage(Issue::emptyTitle, l); }, "請輸入標題。",
         "请输入标题。", "Enter a title.", "タイトルを入力してください。", "제목을 입력하십시오."},
        {"countdown kind", [](Language l) { return std::string(Copy::kindName(ReminderKind::countdown, l)); },
         "倒數日", "倒数日", "Countdown", "カウントダウン", "디데이"},
        {"lunar recurring kind",
         [](Language l) { return std::string(Copy::kindName(ReminderKind::lunarRecurring, l)); }, "農曆循環",
         "农历循环", "Lunar recurring", "旧暦の繰り返し", "음력 반복"},
        {"birthday kind", [](Language l) { return std::string(Copy::kindName(ReminderKind::birthday, l)); }, "生日",
         "生日", "Birthday", "誕生日", "생일"},
        {"anniversary kind", [](Language l) { return std::string(Copy::kindName(ReminderKind::anniversary, l)); },
         "紀念日", "纪念日", "Anniversary", "記念日", "기념일"},
        {"leap month phrase", [&](Language l) { return Copy::lunarPhrase(leapFour, l).value_or("-"); },
         "農曆閏四月初五", "农历闰四月初五", "Lunar leap month 4, day 5", "旧暦閏四月五日", "음력 윤4월 5일"},
        {"last month day 30", [&](Language l) { return Copy::lunarPhrase(lastMonth, l).value_or("-"); },
         "農曆臘月三十", "农历腊月三十", "Lunar month 12, day 30", "旧暦十二月三十日", "음력 12월 30일"},
        {"countdown phrase", [&](Language l) { return Copy::gregorianPhrase(countdown, l).value_or("-"); },
         "2026 年 3 月 5 日", "2026 年 3 月 5 日", "5 Mar 2026", "2026年3月5日", "2026년 3월 5일"},
        {"29 February yearly", [&](Language l) { return Copy::gregorianPhrase(leapBirthday, l).value_or("-"); },
         "每年 2 月 29 日", "每年 2 月 29 日", "Every year on 29 Feb", "毎年2月29日", "매년 2월 29일"},
        {"countdown passed",
         [](Language l) { return Copy::countdownPastNote({2026, 3, 1}, {2026, 3, 10}, l); }, "目標日已過（2026-03-01）",
         "目标日已过（2026-03-01）", "Target date has passed (2026-03-01)", "目標日を過ぎました（2026-03-01）",
         "목표일 지남(2026-03-01)"},
        {"countdown rang, target today",
         [](Language l) { return Copy::countdownPastNote({2026, 3, 10}, {2026, 3, 10}, l); },
         "提醒已響過，目標日 2026-03-10", "提醒已响过，目标日 2026-03-10", "Reminder already sent; target date 2026-03-10",
         "通知済み、目標日 2026-03-10", "알림 완료, 목표일 2026-03-10"},
        {"next with lead 3", [](Language l) { return Copy::nextLine(CivilDate{2026, 3, 5}, 3, l); },
         "下次 2026-03-05 · 提前 3 天", "下次 2026-03-05 · 提前 3 天", "Next 2026-03-05 · 3 days before",
         "次回 2026-03-05 · 3日前", "다음 2026-03-05 · 3일 전"},
        {"next on the day", [](Language l) { return Copy::nextLine(CivilDate{2026, 3, 5}, 0, l); },
         "下次 2026-03-05 · 當天", "下次 2026-03-05 · 当天", "Next 2026-03-05 · on the day", "次回 2026-03-05 · 当日",
         "다음 2026-03-05 · 당일"},
        {"no next", [](Language l) { return Copy::nextLine(std::nullopt, 3, l); }, "已無後續落點（支援至農曆 2099 年）",
         "已无后续落点（支持至农历 2099 年）", "No further dates (supported through lunar year 2099)",
         "以降の日付なし（旧暦2099年まで対応）", "이후 날짜 없음(음력 2099년까지 지원)"},
        {"countdown once", [](Language l) { return Copy::countdownOnce({2026, 4, 9}, l); },
         "將於 2026-04-09 提醒一次。", "将于 2026-04-09 提醒一次。", "You will be reminded once, on 2026-04-09.",
         "2026-04-09に1回お知らせします。", "2026-04-09에 한 번 알려 드립니다."},
        {"delete prompt keeps markup as text", [](Language l) { return Copy::deletePrompt("<b>x</b>", l); },
         "刪除「<b>x</b>」？", "删除「<b>x</b>」？", "Delete \u201C<b>x</b>\u201D?", "「<b>x</b>」を削除しますか？",
         "\u201C<b>x</b>\u201D을(를) 삭제하시겠습니까?"},
        {"reminder gone", [](Language l) { return std::string(Copy::reminderGone(l)); }, "這條提醒已不存在",
         "这条提醒已不存在", "This reminder no longer exists", "このリマインダーはもう存在しません",
         "이 알림은 더 이상 존재하지 않습니다"},
        {"silent banner joined", [](Language l) { return Copy::silentBanner(l); },
         "系統通知目前關閉，這些提醒不會響，但 App 內仍會顯示每一條下一次的日期。",
         "系统通知目前关闭，这些提醒不会响，但 App 内仍会显示每一条下一次的日期。",
         "Notifications are off, so these will not alert you. The app still shows the next date for each one.",
         "システムの通知がオフのため、これらのリマインダーは鳴りません。アプリ内には各リマインダーの次回の日付が引き続き表示されます。",
         "시스템 알림이 꺼져 있어 이 알림은 울리지 않습니다. 앱에서는 각 항목의 다음 날짜를 계속 표시합니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(Language::zhHant), c.zhHant);
        // Hong Kong is held to the Traditional Chinese column, so the two cannot drift apart
        // unnoticed. A wording meant for Hong Kong alone would need a column of its own.
        EXPECT_EQ(c.text(Language::zhHK), c.zhHant);
        EXPECT_EQ(c.text(Language::zhHans), c.zhHans);
        EXPECT_EQ(c.text(Language::en), c.en);
        EXPECT_EQ(c.text(Language::ja), c.ja);
        EXPECT_EQ(c.text(Language::ko), c.ko);
    }
}

TEST(ReminderFormCopy, phrasesLeftOut)
{
    struct PhraseAbsentCase {
        std::string_view name;
        ReminderRule rule;
        // These two flags say whether each phrase should be present at all; the wording itself is
        // covered by the table in the test above.
        bool lunar;
        bool gregorian;
    };
    // A month without a day is not enough for a lunar phrase, and half a date must not be shown.
    ReminderRule dayless = copyRule(ReminderKind::lunarRecurring, true);
    dayless.lunarMonth = 4;
    // The second row holds both a lunar date and an anchor. Its lunar flag is on, so only the
    // lunar phrase may appear and the leftover anchor is ignored. The last row has no date of
    // either sort and gets no phrase.
    const std::vector<PhraseAbsentCase> cases{
        {"lunar rule without a day", dayless, false, false},
        {"lunar birthday with a stale anchor", withAnchor(withLunar(copyRule(ReminderKind::birthday, true), 1, 1, false),
                                                          {2000, 1, 1}),
         true, false},
        {"countdown without anchor", copyRule(ReminderKind::countdown, false), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One language is enough here, as only presence is compared.
        EXPECT_EQ(Copy::lunarPhrase(c.rule, Language::en).has_value(), c.lunar);
        EXPECT_EQ(Copy::gregorianPhrase(c.rule, Language::en).has_value(), c.gregorian);
    }
}

TEST(ReminderFormCopy, everyIssueHasItsOwnWording)
{
    using Issue = VeltraneUI::ReminderForm::Issue;
    // Runs over whatever allCases lists for both enums, so a value added there is checked without
    // touching this test.
    for (const Language language : CalendarCore::allCases<Language>) {
        // Starts empty for each language, since the same text may rightly occur in two of them:
        // Traditional Chinese and Hong Kong share their wording.
        std::vector<std::string> seen;
        for (const Issue issue : CalendarCore::allCases<Issue>) {
            const std::string text = Copy::issueMessage(issue, language);
            // The text itself serves as the trace, so a failure shows which wording was repeated.
            SCOPED_TRACE(text);
            EXPECT_FALSE(text.empty());
            // Must come before the push_back below: it looks only at earlier issues, and a text
            // already added would count itself once and fail every time.
            EXPECT_EQ(std::ranges::count(seen, text), 0);
            seen.push_back(text);
        }
    }
}
