/*
 * Supplies the wording of data export and import in the chosen language. Fixed texts sit in
 * compile-time tables, and a member picks one entry by language; nothing is stored between calls,
 * so the order of calls is free. Most members return a view of that entry, while the three long
 * paragraphs go through reflowed and the count text through fillIn, so those four build a new
 * string. Import errors and dispositions from DataArchive are first mapped to a table by a switch,
 * then looked up in the same way.
 */
#include "DataTransfer/DataTransferCopy.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/TextReflow.h"

namespace VeltraneUI {

namespace {

// zhHant, zhHK (empty: as zhHant), zhHans, en, ja, ko.
constexpr LocalizedText exportTitleText{"資料匯出", "", "数据导出", "Export data", "データの書き出し", "데이터 내보내기"};
// The import feature is named inside this text: the quoted name matches importTitleText in
// Chinese, Japanese and Korean, while English says Import, as on importButtonText. Rename those
// and this paragraph must follow, or it sends the user to something that no longer has that name.
// Position decides the language, so the empty second entry has to stay; dropping it would shift
// the later texts by one language.
constexpr LocalizedText exportIntroText{
    "匯出一份 JSON 檔，內含您在辰冊裡自己建立的事件與提醒。\n換機或重裝後，可以用「資料匯入」把它們讀回來。",
    "",
    "导出一份 JSON 文件，内含您在辰册里自己建立的事件与提醒。\n换机或重装后，可以用「数据导入」把它们读回来。",
    "Exports a JSON file with the events and reminders you created in Veltrane.\nAfter switching devices or reinstalling, read them back with Import.",
    "辰帖で自分で作成したイベントとリマインダーをJSONファイルに書き出します。\n機種変更や再インストールの後は、「データの読み込み」で読み戻せます。",
    "Veltrane에서 직접 만든 일정과 알림을 JSON 파일로 내보냅니다.\n기기 변경이나 재설치 후 ‘데이터 가져오기’로 다시 불러올 수 있습니다."};
constexpr LocalizedText includedHeaderText{"包含的內容", "", "包含的内容", "Included", "含まれるもの", "포함 항목"};
constexpr LocalizedText eventsLabelText{"自建事件", "", "自建事件", "Your events", "自分で作成したイベント", "직접 만든 일정"};
constexpr LocalizedText remindersLabelText{"提醒", "", "提醒", "Reminders", "リマインダー", "알림"};
constexpr LocalizedText excludedHeaderText{"不包含的內容", "", "不包含的内容", "Not included", "含まれないもの", "포함되지 않는 항목"};
// Matches exportArchive, which leaves system events out of the archive. If that selection changes,
// this line has to change with it.
constexpr LocalizedText excludedSystemText{
    "系統日曆的事件（那是您日曆裡的資料，不屬於本 App）", "", "系统日历的事件（那是您日历里的数据，不属于本 App）",
    "Events from your system calendar — that data is your calendar's, not this app's",
    "システムカレンダーのイベント（カレンダー側のデータであり、このアプリのものではありません）",
    "시스템 캘린더의 일정(캘린더의 데이터이며 이 앱의 데이터가 아닙니다)"};
// Holds because Archive has only event and reminder lists, with no field for settings.
constexpr LocalizedText excludedPreferencesText{
    "偏好設定（丟了可以重設，不值得帶走）", "", "偏好设置（丢了可以重设，不值得带走）",
    "Your preferences — easy to set again, not worth carrying",
    "環境設定（失っても設定し直せるため、持ち出す必要はありません）",
    "환경설정(잃어버려도 다시 설정할 수 있어 가져갈 필요가 없습니다)"};
constexpr LocalizedText exportButtonText{"匯出", "", "导出", "Export", "書き出す", "내보내기"};
constexpr LocalizedText cancelText{"取消", "", "取消", "Cancel", "キャンセル", "취소"};

constexpr LocalizedText importTitleText{"資料匯入", "", "数据导入", "Import data", "データの読み込み", "데이터 가져오기"};
// A promise about order: the plan is shown first and writing waits for the confirmation.
// DataArchive::plan fits this, as it only returns the dispositions and changes no record.
constexpr LocalizedText importIntroText{
    "讀入一份由本 App 匯出的 JSON 檔。匯入前會先讓您看到會發生什麼，\n確認後才寫入。",
    "",
    "读入一份由本 App 导出的 JSON 文件。导入前会先让您看到会发生什么，\n确认后才写入。",
    "Reads a JSON file exported by this app. You will see what will happen\nbefore anything is written.",
    "このアプリで書き出したJSONファイルを読み込みます。読み込む前に何が起きるかを確認でき、\n確定してから書き込みます。",
    "이 앱에서 내보낸 JSON 파일을 불러옵니다. 가져오기 전에 무엇이 바뀌는지 먼저 확인할 수 있으며,\n확인한 후에 저장합니다."};
constexpr LocalizedText chooseAnotherText{"選擇其他檔案", "", "选择其他文件", "Choose another file", "別のファイルを選択", "다른 파일 선택"};
constexpr LocalizedText planHeaderText{"將會發生什麼", "", "将会发生什么", "What will happen", "実行される内容", "진행될 내용"};
// States the merge rule of DataArchive::Disposition in plain words. With a local stamp of
// 2025-03-15T02:30:45Z, a file stamp ending in 46Z replaces the local record, while an equal or
// missing one leaves it alone. The last sentence holds because a plan lists only records found in
// the file and has no outcome that deletes.
constexpr LocalizedText noteText{
    "同一條目以較新的一方為準；判不出新舊時保留本機的版本。\n本機有、而檔案裡沒有的條目一律保留，匯入不會刪除任何東西。",
    "",
    "同一条目以较新的一方为准；判不出新旧时保留本机的版本。\n本机有、而文件里没有的条目一律保留，导入不会删除任何东西。",
    "Where both sides have the same item, the newer one wins; when that cannot be\ndecided, the copy on this device is kept. Anything you have here that is not\nin the file stays — importing never deletes anything.",
    "同じ項目は新しい方が優先されます。新旧を判断できない場合は、この端末のバージョンを保持します。\nこの端末にあってファイルにない項目はすべて保持され、読み込みによって何かが削除されることはありません。",
    "같은 항목은 더 최근 것을 기준으로 합니다. 어느 쪽이 최신인지 판단할 수 없으면 이 기기의 버전을 유지합니다.\n이 기기에 있지만 파일에 없는 항목은 모두 유지되며, 가져오기로 삭제되는 것은 없습니다."};
constexpr LocalizedText importButtonText{"匯入", "", "导入", "Import", "読み込む", "가져오기"};
constexpr LocalizedText chooseFileText{"選擇檔案", "", "选择文件", "Choose a file", "ファイルを選択", "파일 선택"};

// Kept apart from notReadableText because the user can act on it: a file of version 2 is refused
// while formatVersion is 1, and an update may help.
constexpr LocalizedText newerFormatText{
    "這個檔案來自較新版本的 App。請先更新 App 再匯入。", "", "这个文件来自较新版本的 App。请先更新 App 再导入。",
    "This file comes from a newer version of the app. Update first, then import.",
    "このファイルは新しいバージョンのアプリで作成されたものです。アプリをアップデートしてから読み込んでください。",
    "이 파일은 더 새로운 버전의 앱에서 만들어졌습니다. 앱을 업데이트한 후 가져와 주십시오."};
constexpr LocalizedText tooLargeText{"檔案太大，超出可匯入的上限。", "", "文件太大，超出可导入的上限。",
                                     "That file is larger than the import limit.",
                                     "ファイルが大きすぎて、読み込みの上限を超えています。", "파일이 너무 커서 가져오기 한도를 넘었습니다."};
// The limit covers both lists together, so 3000 events and 2500 reminders are too many although
// neither list alone exceeds 5000.
constexpr LocalizedText tooManyText{"檔案裡的條目太多，超出可匯入的上限。", "", "文件里的条目太多，超出可导入的上限。",
                                    "That file has more entries than can be imported at once.",
                                    "ファイル内の項目が多すぎて、読み込みの上限を超えています。",
                                    "파일의 항목이 너무 많아 가져오기 한도를 넘었습니다."};
constexpr LocalizedText notReadableText{
    "這個檔案讀不出來 —— 它可能不是本 App 匯出的檔。", "", "这个文件读不出来 —— 它可能不是本 App 导出的文件。",
    "This file cannot be read — it may not be one this app exported.",
    "このファイルは読み込めません。このアプリで書き出したファイルではない可能性があります。",
    "이 파일을 읽을 수 없습니다. 이 앱에서 내보낸 파일이 아닐 수 있습니다."};
constexpr LocalizedText emptyText{"這個檔案裡沒有可匯入的條目。", "", "这个文件里没有可导入的条目。",
                                  "There is nothing in this file to import.", "このファイルには読み込める項目がありません。",
                                  "이 파일에는 가져올 항목이 없습니다."};

constexpr LocalizedText createdText{"新增", "", "新增", "Added", "追加", "추가"};
constexpr LocalizedText updatedText{"更新既有條目", "", "更新已有条目", "Updated", "既存の項目を更新", "기존 항목 업데이트"};
// Says what happens to the local record, not that the file's copy is older, because the same
// outcome covers equal stamps and ages that cannot be told.
constexpr LocalizedText skippedText{"保留本機版本", "", "保留本机版本", "Kept the version here", "この端末のバージョンを保持",
                                    "이 기기의 버전 유지"};

constexpr LocalizedText saveFailureText{"存不進所選位置，請換一個資料夾再試。", "", "存不进所选位置，请换一个文件夹再试。",
                                        "Couldn't save to that location. Try a different folder.",
                                        "選択した場所に保存できませんでした。別のフォルダを選んでください。",
                                        "선택한 위치에 저장할 수 없습니다. 다른 폴더를 선택해 주세요."};
constexpr LocalizedText importWriteFailureText{"部分條目未能儲存，請再匯入一次。", "", "部分条目未能保存，请再导入一次。",
                                               "Some items could not be saved. Try importing again.",
                                               "一部の項目を保存できませんでした。もう一度読み込んでください。",
                                               "일부 항목을 저장하지 못했습니다. 다시 가져와 주십시오."};
// Only the readable name of the file type; a pattern such as *.json is not part of it.
constexpr LocalizedText jsonFilterText{"JSON 檔案", "", "JSON 文件", "JSON files", "JSON ファイル", "JSON 파일"};

} // namespace

std::string_view DataTransferCopy::exportTitle(Language language) noexcept { return exportTitleText(language); }
// Returns an owned string, as the reflowed text is no longer the table entry. Building it may
// allocate, hence no noexcept here or on importIntro and note.
std::string DataTransferCopy::exportIntro(Language language) { return reflowed(exportIntroText(language)); }
std::string_view DataTransferCopy::includedHeader(Language language) noexcept { return includedHeaderText(language); }
std::string_view DataTransferCopy::eventsLabel(Language language) noexcept { return eventsLabelText(language); }
std::string_view DataTransferCopy::remindersLabel(Language language) noexcept { return remindersLabelText(language); }
std::string_view DataTransferCopy::excludedHeader(Language language) noexcept { return excludedHeaderText(language); }
std::string_view DataTransferCopy::excludedSystemEvents(Language language) noexcept { return excludedSystemText(language); }
std::string_view DataTransferCopy::excludedPreferences(Language language) noexcept { return excludedPreferencesText(language); }
std::string_view DataTransferCopy::exportButton(Language language) noexcept { return exportButtonText(language); }
std::string_view DataTransferCopy::cancelButton(Language language) noexcept { return cancelText(language); }
std::string_view DataTransferCopy::importTitle(Language language) noexcept { return importTitleText(language); }
std::string DataTransferCopy::importIntro(Language language) { return reflowed(importIntroText(language)); }
std::string_view DataTransferCopy::chooseAnotherFile(Language language) noexcept { return chooseAnotherText(language); }
std::string_view DataTransferCopy::planHeader(Language language) noexcept { return planHeaderText(language); }
std::string DataTransferCopy::note(Language language) { return reflowed(noteText(language)); }
std::string_view DataTransferCopy::importButton(Language language) noexcept { return importButtonText(language); }
std::string_view DataTransferCopy::chooseFile(Language language) noexcept { return chooseFileText(language); }
std::string_view DataTransferCopy::saveFailure(Language language) noexcept { return saveFailureText(language); }
std::string_view DataTransferCopy::importWriteFailure(Language language) noexcept { return importWriteFailureText(language); }
std::string_view DataTransferCopy::jsonFilterName(Language language) noexcept { return jsonFilterText(language); }

// Only the case selects the text. The found and limit values are not shown, so files of 9,000,000
// and 90,000,000 bytes give the same message.
std::string_view DataTransferCopy::message(const DataArchive::ImportError& error, Language language) noexcept
{
    using Case = DataArchive::ImportError::Case;
    // There is no default label, so a compiler with switch warnings on can point out a case added
    // to the enum but not given a text here.
    switch (error.which) {
    case Case::newerFormat: return newerFormatText(language);
    case Case::tooLarge: return tooLargeText(language);
    case Case::tooManyEntries: return tooManyText(language);
    case Case::notReadable: return notReadableText(language);
    case Case::empty: return emptyText(language);
    }
    // Reached only by a value outside the enum. Without it the function would end with no return
    // value, which is undefined; the general message is also the default case of ImportError.
    return notReadableText(language);
}

std::string_view DataTransferCopy::label(DataArchive::Disposition disposition, Language language) noexcept
{
    switch (disposition) {
    case DataArchive::Disposition::created: return createdText(language);
    case DataArchive::Disposition::updated: return updatedText(language);
    case DataArchive::Disposition::skippedOlder: return skippedText(language);
    }
    // For a value outside the enum, the fallback is the label that claims no change to local data.
    return skippedText(language);
}

// Gives "1 item" for 1, but "0 items" for 0 and "5000 items" for 5000. The number comes from
// std::to_string, so it has no thousands separators.
std::string DataTransferCopy::itemCountText(std::int64_t count, Language language)
{
    // The second argument is an empty entry, not the placeholder "{}" in quotes that marks where
    // the number goes. Only the English text differs between the two tables; the other languages
    // use one form for any count.
    static constexpr LocalizedText one{"{} 條", {}, "{} 条", "{} item", "{}件", "{}개"};
    static constexpr LocalizedText many{"{} 條", {}, "{} 条", "{} items", "{}件", "{}개"};
    return fillIn((count == 1 ? one : many)(language), std::to_string(count));
}

} // namespace VeltraneUI
