#include "Editing/EventDetailModel.h"

#include "Editing/ScheduleListCopy.h"
#include "Foundation/LocalizedText.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/TitleText.h"

#include <array>

namespace VeltraneUI {

namespace {

constexpr LocalizedText locationLabel{
    .zhHant = "地點", .zhHK = {}, .zhHans = "地点", .en = "Location", .ja = "場所", .ko = "위치"};
constexpr LocalizedText urlLabel{.zhHant = "網址", .zhHK = {}, .zhHans = "网址", .en = "URL", .ja = "URL", .ko = "URL"};
constexpr LocalizedText tagsLabel{.zhHant = "標籤", .zhHK = {}, .zhHans = "标签", .en = "Tags", .ja = "タグ", .ko = "태그"};
constexpr LocalizedText notesLabel{.zhHant = "備註", .zhHK = {}, .zhHans = "备注", .en = "Notes", .ja = "メモ", .ko = "메모"};
constexpr LocalizedText eventPageTitle{
    .zhHant = "日程詳情", .zhHK = {}, .zhHans = "日程详情", .en = "Event", .ja = "イベントの詳細", .ko = "일정 상세"};
constexpr LocalizedText repeatHeaderText{
    .zhHant = "重複", .zhHK = {}, .zhHans = "重复", .en = "Repeat", .ja = "繰り返し", .ko = "반복"};
constexpr LocalizedText editText{.zhHant = "編輯", .zhHK = {}, .zhHans = "编辑", .en = "Edit", .ja = "編集", .ko = "편집"};
constexpr LocalizedText deleteText{
    .zhHant = "刪除", .zhHK = {}, .zhHans = "删除", .en = "Delete", .ja = "削除", .ko = "삭제"};
constexpr LocalizedText cancelText{
    .zhHant = "取消", .zhHK = {}, .zhHans = "取消", .en = "Cancel", .ja = "キャンセル", .ko = "취소"};

} // namespace

std::string_view EventDetailModel::fieldLabel(Field field, Language language) noexcept
{
    switch (field) {
    case Field::location: return locationLabel(language);
    case Field::url: return urlLabel(language);
    case Field::tags: return tagsLabel(language);
    case Field::notes: return notesLabel(language);
    }
    return locationLabel(language);
}

std::string_view EventDetailModel::pageTitle(Language language) noexcept { return eventPageTitle(language); }
std::string_view EventDetailModel::repeatHeader(Language language) noexcept { return repeatHeaderText(language); }
std::string_view EventDetailModel::editButton(Language language) noexcept { return editText(language); }
std::string_view EventDetailModel::deleteButton(Language language) noexcept { return deleteText(language); }
std::string_view EventDetailModel::cancelButton(Language language) noexcept { return cancelText(language); }

EventDetailModel::Detail EventDetailModel::detail(const EventItem& event, std::optional<CivilDate> occurrence,
                                                  Language language)
{
    Detail shown;
    shown.title = TitleText::trimmed(event.title);
    if (event.source == EventItem::Source::system)
        shown.sourceBadge = std::string(ScheduleCopy::systemSourceBadge(language));
    // A day only means something for a series; for anything else the whole event is meant.
    if (EventExpansion::repeats(event))
        shown.occurrence = occurrence;
    shown.timeRange = ScheduleCopy::timeRange(event, language);
    const std::array<std::pair<Field, const std::optional<std::string>*>, 4> candidates{{
        {Field::location, &event.location},
        {Field::url, &event.url},
        {Field::tags, &event.tagsRaw},
        {Field::notes, &event.notes},
    }};
    for (const auto& [field, value] : candidates) {
        if (*value && !(*value)->empty())
            shown.fields.push_back({field, std::string(fieldLabel(field, language)), **value});
    }
    shown.offersActions = event.isEditable();
    if (shown.offersActions) {
        if (shown.occurrence) {
            shown.deleteChoices = {EventDeletion::onlyThis(*shown.occurrence),
                                   EventDeletion::thisAndFollowing(*shown.occurrence), EventDeletion::all()};
        } else {
            shown.deleteChoices = {EventDeletion::all()};
        }
    }
    return shown;
}

} // namespace VeltraneUI
