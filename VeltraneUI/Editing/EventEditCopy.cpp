#include "Editing/EventEditCopy.h"

#include "Foundation/LocalizedText.h"

#include <array>
#include <cstddef>

namespace VeltraneUI::EventEditCopy {

namespace {

// In `Wording` order.
constexpr std::array<LocalizedText, 20> eventEditWordings{{
    {"新建日程", {}, "新建日程", "New event", "新規イベント", "새 일정"},
    {"編輯日程", {}, "编辑日程", "Edit event", "イベントを編集", "일정 편집"},
    {"標題", {}, "标题", "Title", "タイトル", "제목"},
    {"全天", {}, "全天", "All-day", "終日", "종일"},
    {"開始", {}, "开始", "Starts", "開始", "시작"},
    {"結束", {}, "结束", "Ends", "終了", "종료"},
    {"分類", {}, "分类", "Category", "種類", "분류"},
    {"重複", {}, "重复", "Repeat", "繰り返し", "반복"},
    {"提醒", {}, "提醒", "Alert", "通知", "알림"},
    {"不提醒", {}, "不提醒", "None", "なし", "없음"},
    {"地點", {}, "地点", "Location", "場所", "위치"},
    {"網址", {}, "网址", "URL", "URL", "URL"},
    {"標籤", {}, "标签", "Tags", "タグ", "태그"},
    {"備註", {}, "备注", "Notes", "メモ", "메모"},
    {"取消", {}, "取消", "Cancel", "キャンセル", "취소"},
    {"儲存", {}, "储存", "Save", "保存", "저장"},
    {"放棄", {}, "放弃", "Discard", "破棄", "버리기"},
    {"好", {}, "好", "OK", "OK", "확인"},
    {"yyyy年M月d日", {}, "yyyy年M月d日", "MMM d, yyyy", "yyyy年M月d日", "yyyy년 M월 d일"},
    {"APh:mm", {}, "APh:mm", "h:mm AP", "H:mm", "AP h:mm"},
}};
static_assert(eventEditWordings.size() == static_cast<std::size_t>(Wording::pickerClockFormat) + 1);


} // namespace

std::string_view text(Wording which, Language language) noexcept
{
    return eventEditWordings[static_cast<std::size_t>(which)](language);
}

} // namespace VeltraneUI::EventEditCopy
