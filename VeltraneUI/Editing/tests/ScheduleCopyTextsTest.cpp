#include "Editing/ScheduleListCopy.h"

#include "Foundation/LunarLookup.h"

#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/SexagenaryCycle.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace TextsCopy = VeltraneUI::ScheduleCopy;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::Language;

namespace {

// Expected wordings in `Language` order without Hong Kong, which must give the zh-Hant one.
struct ScheduleTextWordings {
    std::string_view zhHant;
    std::string_view zhHans;
    std::string_view en;
    std::string_view ja;
    std::string_view ko;
};

constexpr std::array<std::pair<Language, std::string_view ScheduleTextWordings::*>, 6> scheduleTextLanguages{{
    {Language::zhHant, &ScheduleTextWordings::zhHant},
    {Language::zhHK, &ScheduleTextWordings::zhHant},
    {Language::zhHans, &ScheduleTextWordings::zhHans},
    {Language::en, &ScheduleTextWordings::en},
    {Language::ja, &ScheduleTextWordings::ja},
    {Language::ko, &ScheduleTextWordings::ko},
}};

// Checks a member in every language; an empty expectation is a language the row does not pin down,
// where the text must still be non-empty and zh-HK still equal to zh-Hant.
template <typename Text>
void expectScheduleWordings(const Text& text, const ScheduleTextWordings& expected)
{
    for (const auto& [language, column] : scheduleTextLanguages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        const std::string actual(text(language));
        const std::string_view wanted = expected.*column;
        if (wanted.empty())
            EXPECT_FALSE(actual.empty());
        else
            EXPECT_EQ(actual, wanted);
    }
    EXPECT_EQ(std::string(text(Language::zhHK)), std::string(text(Language::zhHant)));
}

VeltraneUI::LunarLookup& textsLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

} // namespace

TEST(ScheduleCopyTexts, fixedTexts)
{
    struct FixedTextCase {
        std::string_view name;
        std::string_view (*member)(Language) noexcept;
        ScheduleTextWordings expected;
    };
    const FixedTextCase cases[] = {
        {"eventGone", &TextsCopy::eventGone,
         {"這個日程已不存在", "这个日程已不存在", "This event no longer exists", "このイベントはもう存在しません",
          "이 일정은 더 이상 존재하지 않습니다"}},
        // The same words the app shell shows after saving an event while notifications are refused.
        {"savedEventButSilent", &TextsCopy::savedEventButSilent,
         {"日程已儲存。系統通知目前關閉，這條提醒不會響。", "日程已储存。系统通知目前关闭，这条提醒不会响。",
          "Event saved. Notifications are off, so its alert will not ring.",
          "イベントを保存しました。システムの通知がオフのため、この通知は鳴りません。",
          "일정을 저장했습니다. 시스템 알림이 꺼져 있어 이 알림은 울리지 않습니다."}},
        {"moreDetailsTitle", &TextsCopy::moreDetailsTitle,
         {"地點 / 網址 / 標籤", "地点 / 网址 / 标签", "Location · URL · Tags", "場所 / URL / タグ", "위치 / URL / 태그"}},
        {"discardTitle", &TextsCopy::discardTitle,
         {"放棄修改？", "放弃修改？", "Discard changes?", "変更を破棄しますか？", "변경 사항을 버리시겠습니까?"}},
        {"saveFailed", &TextsCopy::saveFailed,
         {"暫時存不進去，請再試一次。", "暂时存不进去，请再试一次。", "Could not save just now. Please try again.",
          "保存できませんでした。もう一度お試しください。", "지금은 저장할 수 없습니다. 다시 시도해 주십시오."}},
        {"customRepeatNote", &TextsCopy::customRepeatNote,
         {"「自訂」重複尚未提供設定，這個日程目前只在起始日出現一次。", {},
          "Custom repeat has no settings yet, so this event appears only on its start date.", {},
          "'사용자 지정' 반복은 아직 설정할 수 없어 이 일정은 현재 시작일에 한 번만 표시됩니다."}},
        {"lunarRepeatHint", &TextsCopy::lunarRepeatHint,
         {"需要農曆每年重複？前往提醒", "需要农历每年重复？前往提醒", "Need a yearly lunar repeat? Use Reminders",
          "旧暦で毎年繰り返す場合はリマインダーへ", "음력 매년 반복은 알림에서 설정"}},
        {"readOnlyNotice", &TextsCopy::readOnlyNotice,
         {"系統日曆事件為唯讀，可在系統日曆 App 中修改。", {},
          "Events from the system calendar are read-only. Edit them in the Calendar app.", {}, {}}},
        {"chooseCalendars", &TextsCopy::chooseCalendars,
         {"選擇要顯示的系統日曆", {}, "Choose calendars to show", {}, {}}},
        {"importCardText", &TextsCopy::importCardText,
         {"可導入系統日曆 · 唯讀不寫入", "可导入系统日历 · 只读不写入",
          "You can show your system calendar here · read-only",
          "システムカレンダーを読み込めます · 読み取り専用で書き込みません",
          "시스템 캘린더를 가져올 수 있습니다 · 읽기 전용이며 쓰지 않습니다"}},
        {"emptyScheduleTitle", &TextsCopy::emptyScheduleTitle,
         {"還沒有任何日程", {}, "Nothing scheduled yet", "予定はまだありません", {}}},
        {"emptyFilterMessage", &TextsCopy::emptyFilterMessage,
         {"此分類暫無內容", {}, "Nothing in this category", {}, "이 분류에 항목이 없습니다"}},
        {"systemSourceBadge", &TextsCopy::systemSourceBadge,
         {"來自系統日曆 · 唯讀", {}, "From the system calendar · read-only", {}, {}}},
        {"deleteThisOnly", &TextsCopy::deleteThisOnly,
         {"只刪這一次", "只删这一次", "Delete this event only", "このイベントのみ削除", "이 일정만 삭제"}},
        {"deleteThisAndFuture", &TextsCopy::deleteThisAndFuture,
         {"刪除這次及以後", "删除这次及以后", "Delete this and all future events", "これ以降をすべて削除",
          "이 일정 및 이후 모두 삭제"}},
        {"deleteAllInSeries", &TextsCopy::deleteAllInSeries,
         {"刪除所有日期", "删除所有日期", "Delete all events in the series", "すべての日付を削除", "모든 날짜 삭제"}},
    };
    for (const FixedTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectScheduleWordings(c.member, c.expected);
    }
}

TEST(ScheduleCopyTexts, emptyScheduleMessageIsOneParagraph)
{
    expectScheduleWordings(&TextsCopy::emptyScheduleMessage,
                   {"這裡同時放你自己建立的日程與農曆提醒。從下方新建一條開始。",
                    "这里同时放你自己建立的日程与农历提醒。从下方新建一条开始。",
                    "This is where your own events and your lunar reminders live together. Create one below to "
                    "get started.",
                    "ここには、自分で作成したイベントと旧暦のリマインダーがまとめて表示されます。下から1件作成して始めてください。",
                    "직접 만든 일정과 음력 알림이 이곳에 함께 표시됩니다. 아래에서 새로 만들어 시작하십시오."});
}

TEST(ScheduleCopyTexts, categoryRepeatAndFilterNames)
{
    struct EnumNameCase {
        std::string_view name;
        std::string_view (*text)(Language);
        ScheduleTextWordings expected;
    };
    using Category = EventItem::Category;
    using Recurrence = EventItem::Recurrence;
    using Filter = VeltraneUI::ScheduleListModel::Filter;
    const EnumNameCase cases[] = {
        {"categoryDaily", [](Language l) { return TextsCopy::categoryName(Category::daily, l); },
         {"日常", "日常", "Daily life", "日常", "일상"}},
        {"categoryPersonal", [](Language l) { return TextsCopy::categoryName(Category::personal, l); },
         {"個人", "个人", "Personal", "個人", "개인"}},
        {"categoryWork", [](Language l) { return TextsCopy::categoryName(Category::work, l); },
         {"工作", "工作", "Work", "仕事", "업무"}},
        {"categoryMeeting", [](Language l) { return TextsCopy::categoryName(Category::meeting, l); },
         {"會議", "会议", "Meeting", "会議", "회의"}},
        {"categoryOther", [](Language l) { return TextsCopy::categoryName(Category::other, l); },
         {"其他", "其他", "Other", "その他", "기타"}},
        {"repeatNone", [](Language l) { return TextsCopy::repeatName(Recurrence::none, l); },
         {"不重複", "不重复", "Never", "しない", "안 함"}},
        {"repeatDaily", [](Language l) { return TextsCopy::repeatName(Recurrence::daily, l); },
         {"每日", "每日", "Daily", "毎日", "매일"}},
        {"repeatWeekly", [](Language l) { return TextsCopy::repeatName(Recurrence::weekly, l); },
         {"每週", "每周", "Weekly", "毎週", "매주"}},
        {"repeatMonthly", [](Language l) { return TextsCopy::repeatName(Recurrence::monthly, l); },
         {"每月", "每月", "Monthly", "毎月", "매월"}},
        {"repeatYearly", [](Language l) { return TextsCopy::repeatName(Recurrence::yearly, l); },
         {"每年", "每年", "Yearly", "毎年", "매년"}},
        {"repeatCustom", [](Language l) { return TextsCopy::repeatName(Recurrence::custom, l); },
         {"自訂", "自定义", "Custom", "カスタム", "사용자 지정"}},
        {"filterAll", [](Language l) { return TextsCopy::filterName(Filter::all, l); },
         {"全部", "全部", "All", "すべて", "전체"}},
        {"filterEvents", [](Language l) { return TextsCopy::filterName(Filter::events, l); },
         {"事件", "事件", "Events", "イベント", "일정"}},
        {"filterReminders", [](Language l) { return TextsCopy::filterName(Filter::reminders, l); },
         {"提醒", "提醒", "Reminders", "リマインダー", "알림"}},
    };
    for (const EnumNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectScheduleWordings(c.text, c.expected);
    }
    // Every value of each enum has a row of its own.
    EXPECT_EQ(std::size(cases), CalendarCore::allCases<Category>.size() + CalendarCore::allCases<Recurrence>.size()
                                    + CalendarCore::allCases<Filter>.size());
}

TEST(ScheduleCopyTexts, deleteEventMessage)
{
    using TextsCopy::Repetition;
    expectScheduleWordings([](Language l) { return TextsCopy::deleteEventMessage(Repetition::single, l); },
                   {"此日程與其提醒將被移除，且無法復原。", "此日程与其提醒将被移除，且无法复原。",
                    "This event and its alerts will be removed. This cannot be undone.",
                    "このイベントとその通知が削除されます。この操作は取り消せません。",
                    "이 일정과 그 알림이 삭제되며 되돌릴 수 없습니다."});
    expectScheduleWordings([](Language l) { return TextsCopy::deleteEventMessage(Repetition::repeating, l); },
                   {"這是重複日程，所有日期與其提醒都會一併移除，且無法復原。",
                    "这是重复日程，所有日期与其提醒都会一并移除，且无法复原。",
                    "This is a repeating event. Every occurrence and its alerts will be removed. This cannot be "
                    "undone.",
                    "これは繰り返しのイベントです。すべての日付とその通知がまとめて削除されます。この操作は取り消せません。",
                    "반복 일정입니다. 모든 날짜와 그 알림이 함께 삭제되며 되돌릴 수 없습니다."});
}

TEST(ScheduleCopyTexts, occurrenceLineAndRepeatingDeletePrompt)
{
    struct OccurrenceCase {
        std::string_view name;
        CivilDate occurrence;
        ScheduleTextWordings line;
        ScheduleTextWordings prompt;
    };
    const OccurrenceCase cases[] = {
        {"spring",
         {2026, 3, 5},
         {"這一次：2026 年 3 月 5 日", "这一次：2026 年 3 月 5 日", "This occurrence: 2026-03-05", "この回：2026年3月5日",
          "이번 회차: 2026년 3월 5일"},
         {"這是重複日程。要刪除 2026-03-05 這一次，還是連同之後的、或是全部？刪除後無法復原。",
          "这是重复日程。要删除 2026-03-05 这一次，还是连同之后的、或是全部？删除后无法复原。",
          "This is a repeating event. Delete only 2026-03-05, this and all later ones, or the whole series? This "
          "cannot be undone.",
          "これは繰り返しのイベントです。2026-03-05 の分だけ、これ以降すべて、または全体のどれを削除しますか？元に戻せません。",
          "반복 일정입니다. 2026-03-05 일정만, 이후 모두, 또는 전체 중 무엇을 삭제할까요? 되돌릴 수 없습니다."}},
        // The prompt's date is padded in every language; the occurrence line writes plain numbers.
        {"earlyYearPadded",
         {987, 1, 2},
         {"這一次：987 年 1 月 2 日", {}, "This occurrence: 0987-01-02", "この回：987年1月2日", {}},
         {"這是重複日程。要刪除 0987-01-02 這一次，還是連同之後的、或是全部？刪除後無法復原。", {},
          "This is a repeating event. Delete only 0987-01-02, this and all later ones, or the whole series? This "
          "cannot be undone.",
          {}, "반복 일정입니다. 0987-01-02 일정만, 이후 모두, 또는 전체 중 무엇을 삭제할까요? 되돌릴 수 없습니다."}},
        {"yearEnd",
         {2027, 12, 31},
         {"這一次：2027 年 12 月 31 日", {}, "This occurrence: 2027-12-31", {}, "이번 회차: 2027년 12월 31일"},
         {{}, "这是重复日程。要删除 2027-12-31 这一次，还是连同之后的、或是全部？删除后无法复原。", {}, {}, {}}},
    };
    for (const OccurrenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectScheduleWordings([&](Language l) { return TextsCopy::occurrenceLine(c.occurrence, l); }, c.line);
        expectScheduleWordings([&](Language l) { return TextsCopy::repeatingDeletePrompt(c.occurrence, l); }, c.prompt);
    }
}

TEST(ScheduleCopyTexts, lunarDateLine)
{
    struct LunarLineCase {
        std::string_view name;
        CivilDate day;
        ScheduleTextWordings line;   // all empty: no line in any language
    };
    const LunarLineCase cases[] = {
        // 2000-01-01 is 戊午日, the 25th of the eleventh lunar month of 1999.
        {"millennium",
         {2000, 1, 1},
         {"農曆冬月廿五 · 戊午日", "农历冬月廿五 · 戊午日", "Lunar 11/25 · 戊午", "旧暦十一月二十五日 · 戊午日",
          "음력 11월 25일 · 무오일"}},
        // 2020-05-23 opens the leap fourth month; English marks no leap month.
        {"leapMonth",
         {2020, 5, 23},
         {"農曆閏四月初一 · 丙寅日", "农历闰四月初一 · 丙寅日", "Lunar 4/1 · 丙寅", "旧暦閏四月一日 · 丙寅日",
          "음력 윤4월 1일 · 병인일"}},
        // The last lunar month: 臘 in Traditional, 腊 in Simplified Chinese.
        {"twelfthMonth",
         {2026, 2, 16},
         {"農曆臘月廿九 · 辛酉日", "农历腊月廿九 · 辛酉日", "Lunar 12/29 · 辛酉", {}, {}}},
        {"februaryThirtieth", {2026, 2, 30}, {}},
        {"monthThirteen", {2026, 13, 1}, {}},
        {"dayZero", {2026, 3, 0}, {}},
        {"beforeTheTables", {1900, 6, 1}, {}},
        {"afterTheTables", {2101, 1, 1}, {}},
    };
    for (const LunarLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool expectsLine = !c.line.en.empty();
        for (const auto& [language, column] : scheduleTextLanguages) {
            SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
            const std::optional<std::string> line = TextsCopy::lunarDateLine(c.day, textsLookup(), language);
            ASSERT_EQ(line.has_value(), expectsLine);
            if (line && !(c.line.*column).empty()) {
                EXPECT_EQ(*line, c.line.*column);
            }
        }
        EXPECT_EQ(TextsCopy::lunarDateLine(c.day, textsLookup(), Language::zhHK),
                  TextsCopy::lunarDateLine(c.day, textsLookup(), Language::zhHant));
    }
}

TEST(ScheduleCopyTexts, stemBranchNamesAreNoActivityTerms)
{
    // The Simplified lunar line converts the day's stem-branch name character by character, which is
    // right only while no such name is an activity term with a wording of its own.
    for (std::int64_t dayNumber = 2451545; dayNumber < 2451545 + 60; ++dayNumber) {
        const std::string_view name = CalendarCore::SexagenaryCycle::dayName(dayNumber);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(CalendarCore::YongshiVocabulary::term(name).has_value());
    }
}
