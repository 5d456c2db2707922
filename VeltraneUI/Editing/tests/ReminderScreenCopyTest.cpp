#include "Editing/ReminderScreenCopy.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ScreenCopy = VeltraneUI::ReminderScreenCopy;
using VeltraneUI::Language;

namespace {

// One text in zh-Hant, zh-Hans, en, ja, ko.
struct ScreenWordCase {
    std::string_view name;
    std::function<std::string_view(Language)> text;
    std::array<std::string_view, 5> words;
};

constexpr std::array<Language, 5> screenLanguages{Language::zhHant, Language::zhHans, Language::en, Language::ja,
                                                  Language::ko};

VeltraneUI::ReminderListModel::Row screenRow()
{
    VeltraneUI::ReminderListModel::Row row;
    row.title = "Grandma";
    row.lunarPhrase = "Lunar month 3, day 5";
    row.next = VeltraneUI::CivilDate{2026, 4, 21};
    row.leadDays = 3;
    return row;
}

} // namespace

TEST(ReminderScreenCopy, wordsInEveryLanguage)
{
    const std::vector<ScreenWordCase> cases{
        {"new reminder", ScreenCopy::newReminderTitle, {"新建提醒", "新建提醒", "New reminder", "新規リマインダー", "새 알림"}},
        {"edit reminder", ScreenCopy::editReminderTitle, {"編輯提醒", "编辑提醒", "Edit reminder", "リマインダーを編集", "알림 편집"}},
        {"on", ScreenCopy::enabledSwitch, {"啟用", "启用", "On", "オン", "켜기"}},
        {"title", ScreenCopy::titleHeader, {"標題", "标题", "Title", "タイトル", "제목"}},
        {"custom", ScreenCopy::customLead, {"自訂", "自定义", "Custom", "カスタム", "사용자 지정"}},
        {"notification time", ScreenCopy::notificationTime, {"通知時間", "通知时间", "Notification time", "通知時刻", "알림 시간"}},
        {"cancel", ScreenCopy::cancel, {"取消", "取消", "Cancel", "キャンセル", "취소"}},
        {"save", ScreenCopy::save, {"儲存", "储存", "Save", "保存", "저장"}},
        {"calendar", ScreenCopy::calendarHeader, {"曆法", "历法", "Calendar", "暦法", "역법"}},
        {"lunar", ScreenCopy::lunarChoice, {"農曆", "农历", "Lunar", "旧暦", "음력"}},
        {"gregorian", ScreenCopy::gregorianChoice, {"國曆", "公历", "Gregorian", "新暦", "양력"}},
        {"date", ScreenCopy::dateHeader, {"日期", "日期", "Date", "日付", "날짜"}},
        {"target date", ScreenCopy::targetDateHeader, {"目標日", "目标日", "Target date", "目標日", "목표일"}},
        {"lunar date", ScreenCopy::lunarDateHeader, {"農曆日期", "农历日期", "Lunar date", "旧暦の日付", "음력 날짜"}},
        {"every year", ScreenCopy::everyYear, {"每年", "每年", "Every year", "毎年", "매년"}},
        {"leap month", ScreenCopy::leapMonthSwitch, {"閏月", "闰月", "Leap month", "閏月", "윤달"}},
        {"upcoming", ScreenCopy::upcomingDates, {"未來落點", "未来落点", "Upcoming dates", "今後の日付", "다가오는 날짜"}},
        {"normal month", ScreenCopy::normalMonthNote, {"非閏月", "非闰月", "normal month", "通常の月", "평달"}},
        {"last day", ScreenCopy::lastDayNote, {"廿九", "廿九", "last day", "二十九日", "29일"}},
        {"list title", ScreenCopy::listTitle, {"提醒", "提醒", "Reminders", "リマインダー", "알림"}},
        {"lunar group", ScreenCopy::lunarGroupTitle, {"農曆循環", "农历循环", "Lunar recurring", "旧暦の繰り返し", "음력 반복"}},
        {"paused", ScreenCopy::paused, {"已暫停", "已暂停", "Paused", "一時停止中", "일시 중지됨"}},
        {"notifications off", ScreenCopy::notificationsOff, {"通知已關閉", "通知已关闭", "Notifications off", "通知オフ", "알림 꺼짐"}},
        {"open settings", ScreenCopy::openSettings, {"前往系統設定", "前往系统设置", "Open Settings", "設定を開く", "설정 열기"}},
        {"delete", ScreenCopy::deleteAction, {"刪除", "删除", "Delete", "削除", "삭제"}},
        {"add", ScreenCopy::addReminder, {"新增提醒", "新增提醒", "New reminder", "新規リマインダー", "새 알림"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < screenLanguages.size(); ++i)
            EXPECT_EQ(c.text(screenLanguages[i]), c.words[i]) << VeltraneUI::rawValue(screenLanguages[i]);
        if (c.name != "gregorian") {
            EXPECT_EQ(c.text(Language::zhHK), c.text(Language::zhHant));
        }
    }
    EXPECT_EQ(ScreenCopy::gregorianChoice(Language::zhHK), "公曆");
}

TEST(ReminderScreenCopy, headersInChineseMenusElsewhere)
{
    struct ChoiceCase {
        std::string_view name;
        Language language;
        std::optional<std::string_view> kindHeader;
        std::optional<std::string_view> kindMenu;
        std::optional<std::string_view> leadHeader;
        std::optional<std::string_view> leadMenu;
    };
    const std::vector<ChoiceCase> cases{
        {"zh-Hant", Language::zhHant, "類型", std::nullopt, "提前量", std::nullopt},
        {"zh-HK", Language::zhHK, "類型", std::nullopt, "提前量", std::nullopt},
        {"zh-Hans", Language::zhHans, "类型", std::nullopt, "提前量", std::nullopt},
        {"en", Language::en, std::nullopt, "Type", std::nullopt, "Advance notice"},
        {"ja", Language::ja, std::nullopt, "種類", std::nullopt, "事前通知"},
        {"ko", Language::ko, std::nullopt, "유형", std::nullopt, "사전 알림"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenCopy::kindHeader(c.language), c.kindHeader);
        EXPECT_EQ(ScreenCopy::kindMenuLabel(c.language), c.kindMenu);
        EXPECT_EQ(ScreenCopy::leadHeader(c.language), c.leadHeader);
        EXPECT_EQ(ScreenCopy::leadMenuLabel(c.language), c.leadMenu);
        EXPECT_EQ(ScreenCopy::usesSegmentedChoices(c.language), c.kindHeader.has_value());
    }
}

TEST(ReminderScreenCopy, rowDetailLine)
{
    using Row = VeltraneUI::ReminderListModel::Row;
    const Row plain = screenRow();
    Row paused = plain;
    paused.isPaused = true;
    paused.exhaustedNote = "No further dates";
    Row exhausted = plain;
    exhausted.exhaustedNote = "Target date has passed (2026-01-01)";
    Row noPhrase = plain;
    noPhrase.lunarPhrase.reset();
    Row gregorian = noPhrase;
    gregorian.gregorianPhrase = "Every year on 5 Mar";
    Row noNext = noPhrase;
    noNext.next.reset();
    Row silent = plain;
    silent.isSilent = true;
    struct DetailCase {
        std::string_view name;
        Row row;
        Language language;
        std::string detail;
        std::string accessible;
    };
    const std::vector<DetailCase> cases{
        {"phrase and next line", plain, Language::en, "Lunar month 3, day 5 · Next 2026-04-21 · 3 days before",
         "Lunar month 3, day 5 · Next 2026-04-21 · 3 days before"},
        {"paused wins over the note", paused, Language::en, "Lunar month 3, day 5 · Paused",
         "Lunar month 3, day 5 · Paused"},
        {"paused in Korean", paused, Language::ko, "Lunar month 3, day 5 · 일시 중지됨",
         "Lunar month 3, day 5 · 일시 중지됨"},
        {"note replaces the next line", exhausted, Language::en,
         "Lunar month 3, day 5 · Target date has passed (2026-01-01)",
         "Lunar month 3, day 5 · Target date has passed (2026-01-01)"},
        {"no phrase, no separator", noPhrase, Language::zhHant, "下次 2026-04-21 · 提前 3 天", "下次 2026-04-21 · 提前 3 天"},
        {"Gregorian phrase", gregorian, Language::en, "Every year on 5 Mar · Next 2026-04-21 · 3 days before",
         "Every year on 5 Mar · Next 2026-04-21 · 3 days before"},
        {"no next day and no note", noNext, Language::en, "No further dates (supported through lunar year 2099)",
         "No further dates (supported through lunar year 2099)"},
        {"silent adds to the spoken text", silent, Language::ja, "Lunar month 3, day 5 · 次回 2026-04-21 · 3日前",
         "Lunar month 3, day 5 · 次回 2026-04-21 · 3日前, 通知オフ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenCopy::rowDetail(c.row, c.language), c.detail);
        EXPECT_EQ(ScreenCopy::rowDetailAccessibleText(c.row, c.language), c.accessible);
    }
}
