#include "Editing/ReminderFormCopy.h"

#include "Foundation/CharacterForms.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarFigures.h"
#include "Foundation/NumberedFillIn.h"
#include "Foundation/TextReflow.h"

#include <CalendarCore/YongshiVocabulary.h>

namespace VeltraneUI {

namespace {

// The last lunar year the tables cover, named in the no-further-dates note.
constexpr std::int64_t lastCoveredLunarYear = 2099;

constexpr LocalizedText okText{.zhHant = "好", .zhHK = {}, .zhHans = "好", .en = "OK", .ja = "OK", .ko = "확인"};
constexpr LocalizedText onTheDayLabel{
    .zhHant = "當天", .zhHK = {}, .zhHans = "当天", .en = "On the day", .ja = "当日", .ko = "당일"};
constexpr LocalizedText onTheDayPart{
    .zhHant = "當天", .zhHK = {}, .zhHans = "当天", .en = "on the day", .ja = "当日", .ko = "당일"};

constexpr LocalizedText emptyTitleText{.zhHant = "請輸入標題。", .zhHK = {}, .zhHans = "请输入标题。",
                                       .en = "Enter a title.", .ja = "タイトルを入力してください。",
                                       .ko = "제목을 입력하십시오."};
constexpr LocalizedText missingDateText{.zhHant = "請選擇日期。", .zhHK = {}, .zhHans = "请选择日期。",
                                        .en = "Choose a date.", .ja = "日付を選択してください。",
                                        .ko = "날짜를 선택하십시오."};
constexpr LocalizedText outOfRangeText{
    .zhHant = "日期須在 1901 至 2100 年之間。", .zhHK = {}, .zhHans = "日期须在 1901 至 2100 年之间。",
    .en = "The date must be between 1901 and 2100.", .ja = "日付は1901年から2100年の間で指定してください。",
    .ko = "날짜는 1901년에서 2100년 사이여야 합니다."};
constexpr LocalizedText notInFutureText{
    .zhHant = "倒數日的目標日須在今天之後，否則不會提醒。", .zhHK = {},
    .zhHans = "倒数日的目标日须在今天之后，否则不会提醒。",
    .en = "A countdown's target date must be after today, or it will never remind you.",
    .ja = "カウントダウンの目標日は今日より後にしてください。そうでないと通知されません。",
    .ko = "디데이의 목표일은 오늘 이후여야 합니다. 그렇지 않으면 알림이 울리지 않습니다."};
constexpr LocalizedText leadPassesText{
    .zhHant = "目標日減去提前量已經不在今天之後，不會提醒。請縮短提前量或改目標日。", .zhHK = {},
    .zhHans = "目标日减去提前量已经不在今天之后，不会提醒。请缩短提前量或改目标日。",
    .en = "With this advance notice the reminder would fall on or before today and never go off. Shorten the "
          "notice or move the date.",
    .ja = "目標日から事前通知の日数を引くと今日以前になるため、通知されません。事前通知を短くするか、目標日を変更して"
          "ください。",
    .ko = "목표일에서 사전 알림 일수를 빼면 오늘 이전이 되어 알림이 울리지 않습니다. 사전 알림을 줄이거나 목표일을 "
          "변경하십시오."};
constexpr LocalizedText noUpcomingText{
    .zhHant = "這個設定在 2100 年前都不會響（例如所選的閏月往後不再出現、又選了跳過該年）。請改日期或落法。", .zhHK = {},
    .zhHans = "这个设置在 2100 年前都不会响（例如所选的闰月往后不再出现、又选了跳过该年）。请改日期或落法。",
    .en = "With these settings it would never go off before 2100 (for example a leap month that no longer occurs, "
          "with 'skip that year'). Change the date or the rule.",
    .ja = "この設定では2100年まで一度も鳴りません（例：選んだ閏月が今後現れず、「その年はスキップ」を選んでいる場合）。"
          "日付または扱いを変更してください。",
    .ko = "이 설정으로는 2100년 전까지 한 번도 울리지 않습니다(예: 선택한 윤달이 앞으로 다시 오지 않는데 '해당 연도 "
          "건너뛰기'를 선택한 경우). 날짜나 처리 방식을 변경하십시오."};

constexpr LocalizedText lunarRecurringName{
    .zhHant = "農曆循環", .zhHK = {}, .zhHans = "农历循环", .en = "Lunar recurring", .ja = "旧暦の繰り返し",
    .ko = "음력 반복"};
constexpr LocalizedText birthdayName{
    .zhHant = "生日", .zhHK = {}, .zhHans = "生日", .en = "Birthday", .ja = "誕生日", .ko = "생일"};
constexpr LocalizedText anniversaryName{
    .zhHant = "紀念日", .zhHK = {}, .zhHans = "纪念日", .en = "Anniversary", .ja = "記念日", .ko = "기념일"};
constexpr LocalizedText countdownName{
    .zhHant = "倒數日", .zhHK = {}, .zhHans = "倒数日", .en = "Countdown", .ja = "カウントダウン", .ko = "디데이"};

constexpr LocalizedText sameDayOption{
    .zhHant = "落在非閏月的同日", .zhHK = {}, .zhHans = "落在非闰月的同日", .en = "Use the same day of the normal month",
    .ja = "通常の月の同じ日にする", .ko = "평달의 같은 날로 지정"};
constexpr LocalizedText skipYearOption{
    .zhHant = "跳過該年", .zhHK = {}, .zhHans = "跳过该年", .en = "Skip that year", .ja = "その年はスキップ",
    .ko = "해당 연도 건너뛰기"};
constexpr LocalizedText lastDayOption{
    .zhHant = "落在該月最後一日", .zhHK = {}, .zhHans = "落在该月最后一日", .en = "Use the last day of the month",
    .ja = "その月の最終日にする", .ko = "그달의 마지막 날로 지정"};

constexpr LocalizedText leapSkipRowNote{
    .zhHant = "閏月落法：跳過該年", .zhHK = {}, .zhHans = "闰月落法：跳过该年", .en = "No leap month: skip that year",
    .ja = "閏月がない年：その年はスキップ", .ko = "윤달이 없는 해: 해당 연도 건너뛰기"};
constexpr LocalizedText leapSameDayRowNote{
    .zhHant = "閏月落法：落在非閏月的同日", .zhHK = {}, .zhHans = "闰月落法：落在非闰月的同日",
    .en = "No leap month: use the same day of the normal month", .ja = "閏月がない年：通常の月の同じ日",
    .ko = "윤달이 없는 해: 평달의 같은 날"};
constexpr LocalizedText shortSkipRowNote{
    .zhHant = "小月落法：跳過該年", .zhHK = {}, .zhHans = "小月落法：跳过该年", .en = "29-day month: skip that year",
    .ja = "小の月：その年はスキップ", .ko = "작은달: 해당 연도 건너뛰기"};
constexpr LocalizedText shortLastDayRowNote{
    .zhHant = "小月落法：落在該月最後一日", .zhHK = {}, .zhHans = "小月落法：落在该月最后一日",
    .en = "29-day month: use the last day of the month", .ja = "小の月：その月の最終日", .ko = "작은달: 그달의 마지막 날"};

constexpr LocalizedText pauseFooterText{
    .zhHant = "關掉後這條提醒暫停，不會響，資料都保留；隨時可以再打開。", .zhHK = {},
    .zhHans = "关掉后这条提醒暂停，不会响，资料都保留；随时可以再打开。",
    .en = "Turn off to pause this reminder. Nothing is deleted, and you can turn it back on any time.",
    .ja = "オフにするとこのリマインダーは一時停止し、鳴りません。内容は残るので、いつでもオンに戻せます。",
    .ko = "끄면 이 알림이 일시 중지되어 울리지 않습니다. 내용은 그대로 남으며 언제든 다시 켤 수 있습니다."};
constexpr LocalizedText leapDayNoteText{
    .zhHant = "2 月 29 日在平年落在 2 月 28 日。", .zhHK = {}, .zhHans = "2 月 29 日在平年落在 2 月 28 日。",
    .en = "In non-leap years, 29 February falls on 28 February.", .ja = "2月29日は、平年には2月28日になります。",
    .ko = "2월 29일은 평년에는 2월 28일로 처리됩니다."};
constexpr LocalizedText leapSkipNoteText{
    .zhHant = "今年沒有這個閏月，這一年不提醒。", .zhHK = {}, .zhHans = "今年没有这个闰月，这一年不提醒。",
    .en = "This year has no such leap month, so there is no reminder this year.",
    .ja = "今年はこの閏月がないため、今年は通知しません。", .ko = "올해는 이 윤달이 없어 올해는 알리지 않습니다."};
constexpr LocalizedText skippedTagText{
    .zhHant = "該年跳過", .zhHK = {}, .zhHans = "该年跳过", .en = "Skipped that year", .ja = "その年はスキップ",
    .ko = "해당 연도 건너뜀"};
constexpr LocalizedText leapFallbackTitleText{
    .zhHant = "閏月落法", .zhHK = {}, .zhHans = "闰月落法", .en = "When there is no leap month",
    .ja = "閏月がない年の扱い", .ko = "윤달이 없는 해의 처리"};
constexpr LocalizedText shortMonthTitleText{
    .zhHant = "小月落法", .zhHK = {}, .zhHans = "小月落法", .en = "When the month has 29 days",
    .ja = "小の月（29日）の扱い", .ko = "작은달(29일)의 처리"};
constexpr LocalizedText loadFailedText{
    .zhHant = "暫時讀不到你的提醒，重開 App 再試", .zhHK = {}, .zhHans = "暂时读不到你的提醒，重开 App 再试",
    .en = "Cannot read your reminders right now. Reopen the app to try again.",
    .ja = "リマインダーを読み込めません。アプリを開き直してもう一度お試しください。",
    .ko = "지금은 알림을 불러올 수 없습니다. 앱을 다시 열고 다시 시도해 주십시오."};
constexpr LocalizedText datedGroupTitleText{
    .zhHant = "生日 / 紀念日 / 倒數日", .zhHK = {}, .zhHans = "生日 / 纪念日 / 倒数日",
    .en = "Birthdays \u00B7 anniversaries \u00B7 countdowns", .ja = "誕生日 / 記念日 / カウントダウン",
    .ko = "생일 / 기념일 / 디데이"};
constexpr LocalizedText deleteReminderMessageText{
    .zhHant = "此提醒與其全部排期將被移除，且無法復原。", .zhHK = {}, .zhHans = "此提醒与其全部排期将被移除，且无法复原。",
    .en = "This reminder and all of its scheduled notifications will be removed. This cannot be undone.",
    .ja = "このリマインダーと予定されているすべての通知が削除されます。この操作は取り消せません。",
    .ko = "이 알림과 예약된 모든 알림 일정이 삭제되며 되돌릴 수 없습니다."};
constexpr LocalizedText emptyListTitleText{
    .zhHant = "還沒有提醒", .zhHK = {}, .zhHans = "还没有提醒", .en = "No reminders yet",
    .ja = "リマインダーはまだありません", .ko = "아직 알림이 없습니다"};
constexpr LocalizedText queuedNoteText{
    .zhHant = "暫緩排期，將自動補排", .zhHK = {}, .zhHans = "暂缓排期，将自动补排",
    .en = "Queued; will be scheduled automatically", .ja = "登録待ち・自動的に登録されます",
    .ko = "예약 대기 · 자동으로 예약됩니다"};
constexpr LocalizedText queuedBannerTitleText{
    .zhHant = "部分提醒已暫緩排期，將自動補排", .zhHK = {}, .zhHans = "部分提醒已暂缓排期，将自动补排",
    .en = "Some reminders are queued and will be scheduled automatically",
    .ja = "一部のリマインダーは登録待ちで、自動的に登録されます", .ko = "일부 알림은 예약 대기 중이며 자동으로 예약됩니다"};
constexpr LocalizedText queuedBannerDetailText{
    .zhHant = "已為最近的提醒安排通知，其餘會自動補排。", .zhHK = {}, .zhHans = "已为最近的提醒安排通知，其余会自动补排。",
    .en = "The soonest reminders are scheduled; the rest follow automatically.",
    .ja = "直近のリマインダーの通知を登録しました。残りは自動的に登録されます。",
    .ko = "가장 가까운 알림부터 예약했습니다. 나머지는 자동으로 예약됩니다."};
constexpr LocalizedText savedButSilentText{
    .zhHant = "提醒已儲存。系統通知目前關閉，App 內仍會顯示下一次的日期。", .zhHK = {},
    .zhHans = "提醒已储存。系统通知目前关闭，App 内仍会显示下一次的日期。",
    .en = "Reminder saved. Notifications are off, but the app still shows the next date.",
    .ja = "リマインダーを保存しました。システムの通知はオフですが、アプリ内には次回の日付が表示されます。",
    .ko = "알림을 저장했습니다. 시스템 알림이 꺼져 있지만 앱에서는 다음 날짜를 계속 표시합니다."};
constexpr LocalizedText copyAddressText{
    .zhHant = "複製郵箱地址", .zhHK = {}, .zhHans = "复制邮箱地址", .en = "Copy address", .ja = "メールアドレスをコピー",
    .ko = "이메일 주소 복사"};
constexpr LocalizedText noMailAccountText{
    .zhHant = "這台裝置沒有設定郵件帳戶。可以複製地址，用其他方式寄給我們。", .zhHK = {},
    .zhHans = "这台设备没有设置邮件账户。可以复制地址，用其他方式寄给我们。",
    .en = "No mail account is set up on this device. Copy the address and write to us another way.",
    .ja = "このデバイスにはメールアカウントが設定されていません。アドレスをコピーして、別の方法でお送りください。",
    .ko = "이 기기에 메일 계정이 설정되어 있지 않습니다. 주소를 복사해 다른 방법으로 보내 주십시오."};
constexpr LocalizedText reminderGoneText{
    .zhHant = "這條提醒已不存在", .zhHK = {}, .zhHans = "这条提醒已不存在", .en = "This reminder no longer exists",
    .ja = "このリマインダーはもう存在しません", .ko = "이 알림은 더 이상 존재하지 않습니다"};
constexpr LocalizedText emptyListMessageText{
    .zhHant = "農曆生日、忌日、紀念日每年的公曆日期都不一樣。建一條農曆循環提醒，\n之後每年由 App 自己算，不用你再翻曆書。",
    .zhHK = {},
    .zhHans = "农历生日、忌日、纪念日每年的公历日期都不一样。建一条农历循环提醒，\n之后每年由 App 自己算，不用你再翻历书。",
    .en = "A lunar birthday or anniversary falls on a different Gregorian date every year.\nSet one lunar recurring "
          "reminder and the app works out each year for you.",
    .ja = "旧暦の誕生日、命日、記念日は、新暦の日付が毎年変わります。旧暦の繰り返しリマインダーを1件作成すれば、\n"
          "毎年の日付はアプリが計算するので、暦を調べ直す必要はありません。",
    .ko = "음력 생일, 기일, 기념일은 해마다 양력 날짜가 달라집니다. 음력 반복 알림을 하나 만들면\n매년 날짜를 앱이 "
          "계산하므로 달력을 다시 찾아볼 필요가 없습니다."};
constexpr LocalizedText silentBannerText{
    .zhHant = "系統通知目前關閉，這些提醒不會響，但 App 內仍會顯示每一條下一次的日期。", .zhHK = {},
    .zhHans = "系统通知目前关闭，这些提醒不会响，但 App 内仍会显示每一条下一次的日期。",
    .en = "Notifications are off, so these will not alert you. The app still shows\nthe next date for each one.",
    .ja = "システムの通知がオフのため、これらのリマインダーは鳴りません。アプリ内には各リマインダーの次回の日付が引き続き"
          "表示されます。",
    .ko = "시스템 알림이 꺼져 있어 이 알림은 울리지 않습니다. 앱에서는 각 항목의\n다음 날짜를 계속 표시합니다."};

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// A sentence around one padded date ("{}").
struct DatedWording {
    LocalizedText text;
    [[nodiscard]] std::string operator()(const CivilDate& date, Language language) const
    {
        return fillIn(text(language), date.description());
    }
};

constexpr DatedWording passedTarget{{.zhHant = "目標日已過（{}）", .zhHK = {}, .zhHans = "目标日已过（{}）",
                                     .en = "Target date has passed ({})", .ja = "目標日を過ぎました（{}）",
                                     .ko = "목표일 지남({})"}};
constexpr DatedWording alreadySent{{.zhHant = "提醒已響過，目標日 {}", .zhHK = {}, .zhHans = "提醒已响过，目标日 {}",
                                    .en = "Reminder already sent; target date {}", .ja = "通知済み、目標日 {}",
                                    .ko = "알림 완료, 목표일 {}"}};
constexpr DatedWording onceWording{{.zhHant = "將於 {} 提醒一次。", .zhHK = {}, .zhHans = "将于 {} 提醒一次。",
                                    .en = "You will be reminded once, on {}.", .ja = "{}に1回お知らせします。",
                                    .ko = "{}에 한 번 알려 드립니다."}};
constexpr DatedWording leapFallbackWording{{.zhHant = "今年沒有這個閏月，改在 {} 提醒。", .zhHK = {},
                                            .zhHans = "今年没有这个闰月，改在 {} 提醒。",
                                            .en = "This year has no such leap month, so it falls on {} instead.",
                                            .ja = "今年はこの閏月がないため、{} に通知します。",
                                            .ko = "올해는 이 윤달이 없어 {}에 알립니다."}};

} // namespace

std::string_view ReminderCopy::ok(Language language) noexcept
{
    return okText(language);
}

std::string ReminderCopy::dayCount(std::int64_t count, Language language)
{
    static constexpr LocalizedText oneDay{"{} 天", {}, "{} 天", "{} day", "{}日", "{}일"};
    static constexpr LocalizedText days{"{} 天", {}, "{} 天", "{} days", "{}日", "{}일"};
    return fillIn((count == 1 ? oneDay : days)(language), number(count));
}

std::string ReminderCopy::leadLabel(std::int64_t leadDays, Language language)
{
    return leadDays == 0 ? std::string(onTheDayLabel(language)) : dayCount(leadDays, language);
}

std::string ReminderCopy::issueMessage(ReminderForm::Issue issue, Language language)
{
    using Issue = ReminderForm::Issue;
    switch (issue) {
    case Issue::emptyTitle: return std::string(emptyTitleText(language));
    case Issue::titleTooLong: {
        static constexpr LocalizedText tooLong{"標題最多 {} 字。", {}, "标题最多 {} 字。",
                                               "The title can be at most {} characters.", "タイトルは最大{}文字です。",
                                               "제목은 최대 {}자입니다."};
        return fillIn(tooLong(language), number(ReminderRule::maxTitleLength));
    }
    case Issue::missingDate: return std::string(missingDateText(language));
    case Issue::outOfRange: return std::string(outOfRangeText(language));
    case Issue::countdownNotInFuture: return std::string(notInFutureText(language));
    case Issue::leadPassesToday: return std::string(leadPassesText(language));
    case Issue::noUpcomingDate: return std::string(noUpcomingText(language));
    }
    return std::string(emptyTitleText(language));
}

std::string_view ReminderCopy::kindName(ReminderKind kind, Language language) noexcept
{
    switch (kind) {
    case ReminderKind::lunarRecurring: return lunarRecurringName(language);
    case ReminderKind::birthday: return birthdayName(language);
    case ReminderKind::anniversary: return anniversaryName(language);
    case ReminderKind::countdown: return countdownName(language);
    }
    return lunarRecurringName(language);
}

std::string_view ReminderCopy::leapFallbackOption(LeapFallback fallback, Language language) noexcept
{
    return fallback == LeapFallback::skipYear ? skipYearOption(language) : sameDayOption(language);
}

std::string_view ReminderCopy::shortMonthOption(ShortMonthFallback fallback, Language language) noexcept
{
    return fallback == ShortMonthFallback::skipYear ? skipYearOption(language) : lastDayOption(language);
}

std::string_view ReminderCopy::leapNote(LeapFallback fallback, Language language) noexcept
{
    return fallback == LeapFallback::skipYear ? leapSkipRowNote(language) : leapSameDayRowNote(language);
}

std::string_view ReminderCopy::shortMonthNote(ShortMonthFallback fallback, Language language) noexcept
{
    return fallback == ShortMonthFallback::skipYear ? shortSkipRowNote(language) : shortLastDayRowNote(language);
}

std::optional<std::string> ReminderCopy::lunarPhrase(const ReminderRule& rule, Language language)
{
    if (!rule.lunarMonth || !rule.lunarDay)
        return std::nullopt;
    const std::int64_t month = *rule.lunarMonth;
    const std::int64_t day = *rule.lunarDay;
    static constexpr LocalizedText leapWord{"閏", {}, "闰", " leap", "閏", "윤"};
    // {1} the leap word or nothing, {2} the month, {3} the day.
    static constexpr LocalizedText phrase{"農曆{1}{2}{3}", {}, "农历{1}{2}{3}", "Lunar{1} month {2}, day {3}",
                                          "旧暦{1}{2}月{3}日", "음력 {1}{2}월 {3}일"};
    return fillInNumbered(phrase(language), {rule.isLeapMonth ? leapWord(language) : std::string_view(),
                                             lunarMonthFigure(month, language), lunarDayFigure(day, language)});
}

std::string ReminderCopy::dayCycleName(std::string_view name, Language language)
{
    switch (language) {
    case Language::ko: return ScriptConversion::hangulReading(name);
    case Language::zhHans: {
        const auto term = CalendarCore::YongshiVocabulary::term(name);
        return term ? std::string(term->zhHans) : ScriptConversion::simplified(name);
    }
    case Language::zhHant:
    case Language::zhHK:
    case Language::en:
    case Language::ja: break;
    }
    return std::string(name);
}

std::optional<std::string> ReminderCopy::gregorianPhrase(const ReminderRule& rule, Language language)
{
    if (!rule.gregorianAnchor)
        return std::nullopt;
    const bool countdown = rule.kind == ReminderKind::countdown;
    if (!countdown && rule.usesLunarCalendar)
        return std::nullopt;
    const CivilDate anchor = *rule.gregorianAnchor;
    const std::string y = number(anchor.year);
    const std::string m = number(anchor.month);
    const std::string d = number(anchor.day);
    const std::string monthName = Labels{.language = Language::en}.monthLabel(anchor.month);
    // {1} the year, {2} the month, {3} the day, {4} the month's English name.
    static constexpr LocalizedText onDate{"{1} 年 {2} 月 {3} 日", {}, "{1} 年 {2} 月 {3} 日", "{3} {4} {1}",
                                          "{1}年{2}月{3}日", "{1}년 {2}월 {3}일"};
    static constexpr LocalizedText everyYear{"每年 {2} 月 {3} 日", {}, "每年 {2} 月 {3} 日", "Every year on {3} {4}",
                                             "毎年{2}月{3}日", "매년 {2}월 {3}일"};
    return fillInNumbered((countdown ? onDate : everyYear)(language), {y, m, d, monthName});
}

std::string ReminderCopy::countdownPastNote(const CivilDate& target, const CivilDate& today, Language language)
{
    return target < today ? passedTarget(target, language) : alreadySent(target, language);
}

std::string ReminderCopy::noFurtherDates(Language language)
{
    static constexpr LocalizedText noFurther{"已無後續落點（支援至農曆 {} 年）", {}, "已无后续落点（支持至农历 {} 年）",
                                             "No further dates (supported through lunar year {})",
                                             "以降の日付なし（旧暦{}年まで対応）", "이후 날짜 없음(음력 {}년까지 지원)"};
    return fillIn(noFurther(language), number(lastCoveredLunarYear));
}

std::string ReminderCopy::nextLine(std::optional<CivilDate> next, std::int64_t leadDays, Language language)
{
    // The next date, then how long before it the reminder comes.
    static constexpr LocalizedText nextBefore{"下次 {} \u00B7 提前 {} 天", {}, "下次 {} \u00B7 提前 {} 天",
                                              "Next {} \u00B7 {} days before", "次回 {} \u00B7 {}日前",
                                              "다음 {} \u00B7 {}일 전"};
    static constexpr LocalizedText nextOneBefore{"下次 {} \u00B7 提前 {} 天", {}, "下次 {} \u00B7 提前 {} 天",
                                                 "Next {} \u00B7 {} day before", "次回 {} \u00B7 {}日前",
                                                 "다음 {} \u00B7 {}일 전"};
    static constexpr LocalizedText nextOnTheDay{"下次 {} \u00B7 {}", {}, "下次 {} \u00B7 {}", "Next {} \u00B7 {}",
                                                "次回 {} \u00B7 {}", "다음 {} \u00B7 {}"};
    if (!next)
        return noFurtherDates(language);
    if (leadDays == 0)
        return fillIn(nextOnTheDay(language), {next->description(), onTheDayPart(language)});
    return fillIn((leadDays == 1 ? nextOneBefore : nextBefore)(language), {next->description(), number(leadDays)});
}

std::string ReminderCopy::countdownOnce(const CivilDate& date, Language language)
{
    return onceWording(date, language);
}

std::string ReminderCopy::leapFallbackNote(const CivilDate& date, Language language)
{
    return leapFallbackWording(date, language);
}

std::string ReminderCopy::deletePrompt(std::string_view title, Language language)
{
    static constexpr LocalizedText prompt{"刪除「{}」？", {}, "删除「{}」？", "Delete \u201C{}\u201D?",
                                          "「{}」を削除しますか？", "\u201C{}\u201D을(를) 삭제하시겠습니까?"};
    return fillIn(prompt(language), title);
}

std::string_view ReminderCopy::pauseFooter(Language language) noexcept { return pauseFooterText(language); }
std::string_view ReminderCopy::leapDayNote(Language language) noexcept { return leapDayNoteText(language); }
std::string_view ReminderCopy::leapSkipNote(Language language) noexcept { return leapSkipNoteText(language); }
std::string_view ReminderCopy::skippedTag(Language language) noexcept { return skippedTagText(language); }
std::string_view ReminderCopy::leapFallbackTitle(Language language) noexcept { return leapFallbackTitleText(language); }
std::string_view ReminderCopy::shortMonthTitle(Language language) noexcept { return shortMonthTitleText(language); }
std::string_view ReminderCopy::loadFailed(Language language) noexcept { return loadFailedText(language); }
std::string_view ReminderCopy::datedGroupTitle(Language language) noexcept { return datedGroupTitleText(language); }
std::string_view ReminderCopy::deleteReminderMessage(Language language) noexcept
{
    return deleteReminderMessageText(language);
}
std::string_view ReminderCopy::emptyListTitle(Language language) noexcept { return emptyListTitleText(language); }
std::string_view ReminderCopy::queuedNote(Language language) noexcept { return queuedNoteText(language); }
std::string_view ReminderCopy::queuedBannerTitle(Language language) noexcept { return queuedBannerTitleText(language); }
std::string_view ReminderCopy::queuedBannerDetail(Language language) noexcept
{
    return queuedBannerDetailText(language);
}
std::string_view ReminderCopy::savedButSilent(Language language) noexcept { return savedButSilentText(language); }
std::string_view ReminderCopy::copyAddress(Language language) noexcept { return copyAddressText(language); }
std::string_view ReminderCopy::noMailAccount(Language language) noexcept { return noMailAccountText(language); }
std::string_view ReminderCopy::reminderGone(Language language) noexcept { return reminderGoneText(language); }

std::string ReminderCopy::emptyListMessage(Language language)
{
    return reflowed(emptyListMessageText(language));
}

std::string ReminderCopy::silentBanner(Language language)
{
    return reflowed(silentBannerText(language));
}

} // namespace VeltraneUI
