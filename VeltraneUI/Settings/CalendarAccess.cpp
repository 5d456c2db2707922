#include "Settings/CalendarAccess.h"

#include <QString>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <system_error>

namespace VeltraneUI {

namespace CalendarAccess {

FolderState folderState(const std::filesystem::path& folder)
{
    std::error_code error;
    if (folder.empty() || !std::filesystem::exists(folder, error))
        return FolderState::missing;
    if (!std::filesystem::is_directory(folder, error))
        return FolderState::unreadable;
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return FolderState::unreadable;
    return ::access(folder.c_str(), W_OK) == 0 ? FolderState::writable : FolderState::readable;
}

} // namespace CalendarAccess

namespace CalendarCopy {

namespace {
using T = LocalizedText;

constexpr std::array<std::array<T, 2>, 3> explanationTexts{{
    {{{"一 · 只讀取，不改您的日曆", {}, "一 · 只读取，不改您的日历", "1 · Reads only; your calendars stay as they are",
       "1 · 読み取るだけ、カレンダーは変更しません", "1 · 읽기만 하며 캘린더는 바꾸지 않음"},
      {"本 App 不會建立、修改或刪除您日曆中的內容。只有在您於「帳號與雲備份」開啟「寫入系統日曆」時，才會另建一個名為「辰冊」的日曆，只寫入您自己建立的日程。",
       {},
       "本 App 不会创建、修改或删除您日历中的内容。只有在您于「账号与云备份」开启「写入系统日历」时，才会另建一个名为「辰册」的日历，只写入您自己创建的日程。",
       "This app does not create, change or delete anything in your calendars. Only if you turn on \u201cAdd to system "
       "calendar\u201d under Account & cloud backup does it add one separate calendar named \u201cVeltrane\u201d holding the "
       "events you created.",
       "本アプリがカレンダーの内容を作成・変更・削除することはありません。「アカウントとクラウドバックアップ」で「システムのカレンダーに書き込む」をオンにした場合に限り、「辰帖」という別のカレンダーを作り、作成した予定だけを書き込みます。",
       "이 앱은 캘린더의 내용을 생성, 수정, 삭제하지 않습니다. \u2018계정과 클라우드 백업\u2019에서 \u2018시스템 캘린더에 쓰기\u2019를 켠 "
       "경우에만 \u2018Veltrane\u2019라는 별도 캘린더를 만들어 직접 만든 일정만 씁니다."}}},
    // What the app actually touches: the files of the folders the user picks.
    {{{"二 · 只讀取您選擇的日曆資料夾", {}, "二 · 只读取您选择的日历文件夹", "2 · Only the calendar folders you choose",
       "2 · 読み取るのは選んだカレンダーのフォルダだけ", "2 · 선택한 캘린더 폴더만 읽음"},
      {"本 App 讀取您所選日曆資料夾中的日曆檔案；只有開啟寫入時，才會寫入它自己的那一個日曆。", {},
       "本 App 读取您所选日历文件夹中的日历文件；只有开启写入时，才会写入它自己的那一个日历。",
       "The app reads the calendar files in the folders you choose. It writes only into its own calendar, and only "
       "when writing is turned on.",
       "本アプリは選んだフォルダにあるカレンダーのファイルを読み取ります。書き込みをオンにしたときだけ、自分専用のカレンダーに書き込みます。",
       "이 앱은 선택한 폴더에 있는 캘린더 파일을 읽습니다. 쓰기를 켠 경우에만 앱 전용 캘린더에 씁니다."}}},
    {{{"三 · 拒絕不影響任何功能", {}, "三 · 拒绝不影响任何功能", "3 · Declining costs you nothing",
       "3 · 拒否してもどの機能にも影響なし", "3 · 거부해도 어떤 기능에도 영향 없음"},
      {"日程、農曆提醒、宜忌、節氣與傳統節慶照常運作，只是不顯示系統日曆條目。", {},
       "日程、农历提醒、宜忌、节气与传统节庆照常运作，只是不显示系统日历条目。",
       "Your events, lunar reminders, almanac notes, solar terms and traditional festivals all keep working. You simply "
       "will not see system calendar entries.",
       "予定、旧暦のリマインダー、宜忌、二十四節気、伝統行事はいつもどおり動きます。システムカレンダーの項目が表示されないだけです。",
       "일정, 음력 알림, 의기(宜忌), 절기, 전통 명절은 평소대로 작동합니다. 시스템 캘린더 항목만 표시되지 않습니다."}}},
}};
} // namespace

std::string_view introTitle(Language language) noexcept
{
    return T{"把系統日曆的行程一起看", {}, "把系统日历的行程一起看", "See your system calendar here too",
             "システムカレンダーの予定もここで確認", "시스템 캘린더 일정도 함께 보기"}(language);
}
std::string_view introSubtitle(Language language) noexcept
{
    return T{"不必在兩個 App 之間來回切。", {}, "不必在两个 App 之间来回切。", "No more switching between two apps.",
             "2つのアプリを行き来する必要はありません。", "두 앱을 오갈 필요가 없습니다."}(language);
}
std::array<Explanation, 3> explanations(Language language) noexcept
{
    std::array<Explanation, 3> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {explanationTexts[i][0](language), explanationTexts[i][1](language)};
    return out;
}
std::string_view openSettings(Language language) noexcept
{
    return T{"允許存取", {}, "允许访问", "Allow access", "アクセスを許可", "접근 허용"}(language);
}
std::string_view chooseFolder(Language language) noexcept
{
    return T{"選擇資料夾…", {}, "选择文件夹…", "Choose folder\u2026", "フォルダを選択…", "폴더 선택…"}(language);
}
std::string_view calendarsToShow(Language language) noexcept
{
    return T{"顯示的日曆", {}, "显示的日历", "Calendars to show", "表示するカレンダー", "표시할 캘린더"}(language);
}
std::string_view readOnlyNote(Language language) noexcept
{
    return T{"唯讀顯示，不會修改您的日曆。", {}, "只读显示，不会修改您的日历。",
             "Shown read-only. Your calendars are never modified.",
             "読み取り専用で表示し、カレンダーを変更することはありません。",
             "읽기 전용으로 표시하며, 캘린더를 수정하지 않습니다."}(language);
}
std::string_view deselectAllNote(Language language) noexcept
{
    return T{"全部取消只是不顯示，存取權限仍保留。", {}, "全部取消只是不显示，访问权限仍保留。",
             "Deselecting all only hides them. Access stays allowed.",
             "すべて解除しても非表示になるだけで、アクセスの許可はそのままです。",
             "모두 해제해도 표시만 하지 않을 뿐, 접근 허용은 그대로입니다."}(language);
}
std::string_view declinedNotice(Language language) noexcept
{
    return T{"已略過。日曆權限不影響本 App 的任何功能。", {}, "已略过。日历权限不影响本 App 的任何功能。",
             "Skipped. Calendar access does not affect anything else in this app.",
             "スキップしました。カレンダーの権限は本アプリのどの機能にも影響しません。",
             "건너뛰었습니다. 캘린더 권한은 이 앱의 어떤 기능에도 영향을 주지 않습니다."}(language);
}
std::string_view restrictedNotice(Language language) noexcept
{
    return T{"無法讀取日曆資料夾，請選擇存放日曆的資料夾。", {}, "无法读取日历文件夹，请选择存放日历的文件夹。",
             "The calendar folder cannot be read. Choose the folder that holds your calendars.",
             "カレンダーのフォルダを読み取れません。カレンダーのあるフォルダを選んでください。",
             "캘린더 폴더를 읽을 수 없습니다. 캘린더가 있는 폴더를 선택하세요."}(language);
}
std::string_view continueTitle(Language language) noexcept
{
    return T{"繼續", {}, "继续", "Continue", "続ける", "계속"}(language);
}
std::string_view notNowTitle(Language language) noexcept
{
    return T{"暫不", {}, "暂不", "Not now", "今はしない", "나중에"}(language);
}
std::string_view selectAll(Language language) noexcept
{
    return T{"全選", {}, "全选", "Select all", "すべて選択", "모두 선택"}(language);
}
std::string_view deselectAll(Language language) noexcept
{
    return T{"全部取消", {}, "全部取消", "Deselect all", "すべて解除", "모두 해제"}(language);
}
std::string_view done(Language language) noexcept { return T{"完成", {}, "完成", "Done", "完了", "완료"}(language); }

} // namespace CalendarCopy

namespace CalendarPicker {

namespace {
std::string nfc(const std::string& text)
{
    return QString::fromStdString(text).normalized(QString::NormalizationForm_C).toStdString();
}
} // namespace

std::vector<Group> groups(const std::vector<PickerCalendar>& calendars)
{
    std::map<std::string, Group> byAccount;   // keyed by the NFC form: byte order
    for (const PickerCalendar& calendar : calendars) {
        Group& group = byAccount[nfc(calendar.account)];
        if (group.calendars.empty())
            group.account = calendar.account;
        group.calendars.push_back(calendar);
    }
    std::vector<Group> out;
    for (auto& [key, group] : byAccount) {
        std::ranges::stable_sort(group.calendars, [](const PickerCalendar& a, const PickerCalendar& b) {
            return nfc(a.title) < nfc(b.title);
        });
        out.push_back(std::move(group));
    }
    return out;
}

std::uint32_t dotColor(std::string_view hex) noexcept
{
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (hex.empty() || hex.size() > 16 || error != std::errc{} || end != hex.data() + hex.size())
        return 0x000000FFU;
    if (hex.size() == 8)
        return static_cast<std::uint32_t>(value);
    return (static_cast<std::uint32_t>(value & 0xFFFFFFU) << 8) | 0xFFU;
}

} // namespace CalendarPicker

} // namespace VeltraneUI
