#include "Editing/EventDetailModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Detail = VeltraneUI::EventDetailModel;
using VeltraneUI::CivilDate;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventItem;
using VeltraneUI::Language;

namespace {

EventItem detailEvent(EventItem::Source source, EventItem::Recurrence recurrence)
{
    EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    item.title = " <b>x</b>\n";
    item.source = source;
    item.recurrence = recurrence;
    item.start = {2026, 3, 2};
    item.end = item.start;
    item.startMinutes = 600;
    item.endMinutes = 660;
    item.timeZoneID = "Asia/Taipei";
    return item;
}

} // namespace

TEST(EventDetailModel, actionsAndOccurrence)
{
    constexpr CivilDate day{2026, 3, 9};
    struct DetailActionCase {
        std::string_view name;
        EventItem event;
        std::optional<CivilDate> occurrence;
        std::optional<CivilDate> kept;
        bool actions;
        std::vector<EventDeletion> choices;
        bool badge;
    };
    const std::vector<DetailActionCase> cases{
        {"weekly occurrence", detailEvent(EventItem::Source::local, EventItem::Recurrence::weekly), day, day, true,
         {EventDeletion::onlyThis(day), EventDeletion::thisAndFollowing(day), EventDeletion::all()}, false},
        {"whole weekly series", detailEvent(EventItem::Source::local, EventItem::Recurrence::weekly), std::nullopt,
         std::nullopt, true, {EventDeletion::all()}, false},
        {"one-off drops the day", detailEvent(EventItem::Source::local, EventItem::Recurrence::none), day,
         std::nullopt, true, {EventDeletion::all()}, false},
        {"custom repeat drops the day", detailEvent(EventItem::Source::local, EventItem::Recurrence::custom), day,
         std::nullopt, true, {EventDeletion::all()}, false},
        {"mirrored event offers no delete", detailEvent(EventItem::Source::system, EventItem::Recurrence::weekly), day,
         std::nullopt, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = Detail::detail(c.event, c.occurrence, Language::en);
        EXPECT_EQ(shown.title, "<b>x</b>");
        EXPECT_EQ(shown.occurrence, c.kept);
        EXPECT_EQ(shown.offersActions, c.actions);
        EXPECT_EQ(shown.deleteChoices, c.choices);
        EXPECT_EQ(shown.sourceBadge, c.badge ? std::optional<std::string>("From the system calendar \u00B7 read-only")
                                             : std::nullopt);
        EXPECT_EQ(shown.timeRange, "10:00 AM \u2013 11:00 AM");
    }
}

TEST(EventDetailModel, fieldsArePlainTextInFieldOrder)
{
    EventItem event = detailEvent(EventItem::Source::local, EventItem::Recurrence::none);
    event.notes = "  ";
    event.url = "https://example.org/<script>";
    event.location = "";
    event.tagsRaw = "tea, <i>family</i>";
    struct DetailFieldCase {
        std::string_view name;
        Language language;
        std::vector<Detail::DetailField> fields;
    };
    const std::vector<DetailFieldCase> cases{
        {"en", Language::en,
         {{Detail::Field::url, "URL", "https://example.org/<script>"},
          {Detail::Field::tags, "Tags", "tea, <i>family</i>"},
          {Detail::Field::notes, "Notes", "  "}}},
        {"zh-Hant", Language::zhHant,
         {{Detail::Field::url, "網址", "https://example.org/<script>"},
          {Detail::Field::tags, "標籤", "tea, <i>family</i>"},
          {Detail::Field::notes, "備註", "  "}}},
        {"ko", Language::ko,
         {{Detail::Field::url, "URL", "https://example.org/<script>"},
          {Detail::Field::tags, "태그", "tea, <i>family</i>"},
          {Detail::Field::notes, "메모", "  "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Detail::detail(event, std::nullopt, c.language).fields, c.fields);
    }
    EXPECT_EQ(Detail::pageTitle(Language::zhHK), "日程詳情");
    EXPECT_EQ(Detail::pageTitle(Language::zhHans), "日程详情");
    EXPECT_EQ(Detail::deleteButton(Language::ja), "削除");
}
