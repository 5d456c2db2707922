#include "EditingViews/EventDetailView.h"

#include "Editing/EventDetailModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventDetailView;
using VeltraneUI::EventItem;
using VeltraneUI::Language;

VeltraneUI::LunarLookup& edvLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

EventItem edvEvent(EventItem::Recurrence recurrence = EventItem::Recurrence::none,
                   EventItem::Source source = EventItem::Source::local)
{
    EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    item.source = source;
    item.title = "  Choir\n";
    item.start = {2026, 3, 5};
    item.end = {2026, 3, 5};
    item.startMinutes = 19 * 60;
    item.endMinutes = 21 * 60;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = recurrence;
    item.alarmOffsetMinutes = 15;
    return item;
}

struct EdvProbe {
    int edits = 0;
    std::vector<EventDeletion> deletions;

    VeltraneUI::EventDetailActions actions()
    {
        return {.onEdit = [this] { ++edits; }, .onDelete = [this](const EventDeletion& d) { deletions.push_back(d); }};
    }
};

std::unique_ptr<VeltraneUI::PageContext> edvContext(Language language = Language::en)
{
    return std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy({.language = language}));
}

QString edvText(const QWidget& view, const char* name)
{
    const auto* label = view.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<none>");
}

void edvSettle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QMessageBox* edvDialog(const QWidget& view)
{
    for (auto* box : view.findChildren<QMessageBox*>("deleteConfirmation"))
        if (box->isVisible())
            return box;
    return nullptr;
}

QString edvQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TEST(EventDetailView, showsWhatTheEventHolds)
{
    struct EdvShowCase {
        const char* name;
        EventItem event;
        std::optional<CivilDate> occurrence;
        std::optional<CivilDate> shownOccurrence;
        CivilDate lunarDay;
        bool badge;
        bool repeat;
        bool customNote;
        bool actions;
    };
    EventItem weekly = edvEvent(EventItem::Recurrence::weekly);
    EventItem custom = edvEvent(EventItem::Recurrence::custom);
    EventItem mirrored = edvEvent(EventItem::Recurrence::weekly, EventItem::Source::system);
    const std::vector<EdvShowCase> cases{
        {"oneOff", edvEvent(), std::nullopt, std::nullopt, {2026, 3, 5}, false, false, false, true},
        {"oneOffIgnoresADay", edvEvent(), CivilDate{2026, 3, 12}, std::nullopt, {2026, 3, 5}, false, false, false, true},
        {"weeklyOccurrence", weekly, CivilDate{2026, 3, 12}, CivilDate{2026, 3, 12}, {2026, 3, 12}, false, true, false, true},
        {"weeklyWhole", weekly, std::nullopt, std::nullopt, {2026, 3, 5}, false, true, false, true},
        {"customDropsTheDay", custom, CivilDate{2026, 3, 12}, std::nullopt, {2026, 3, 5}, false, true, true, true},
        {"mirrored", mirrored, CivilDate{2026, 3, 12}, std::nullopt, {2026, 3, 5}, true, true, false, false},
    };
    for (const EdvShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = edvContext();
        EdvProbe probe;
        EventDetailView view(*context, edvLookup(), {.event = c.event, .occurrence = c.occurrence}, probe.actions());
        EXPECT_EQ(edvText(view, "pageTitle"), QStringLiteral("Event"));
        EXPECT_EQ(edvText(view, "eventTitle"), QStringLiteral("Choir"));
        EXPECT_EQ(edvText(view, "timeRange"), edvQ(VeltraneUI::ScheduleCopy::timeRange(c.event, Language::en)));
        EXPECT_EQ(edvText(view, "occurrenceLine"),
                  c.shownOccurrence ? edvQ(VeltraneUI::ScheduleCopy::occurrenceLine(*c.shownOccurrence, Language::en))
                                    : QStringLiteral("<none>"));
        EXPECT_EQ(edvText(view, "lunarLine"),
                  edvQ(*VeltraneUI::ScheduleCopy::lunarDateLine(c.lunarDay, edvLookup(), Language::en)));
        EXPECT_EQ(edvText(view, "sourceBadge"),
                  c.badge ? edvQ(VeltraneUI::ScheduleCopy::systemSourceBadge(Language::en)) : QStringLiteral("<none>"));
        EXPECT_EQ(edvText(view, "repeatName"),
                  c.repeat ? edvQ(VeltraneUI::ScheduleCopy::repeatName(c.event.recurrence, Language::en)) : QStringLiteral("<none>"));
        EXPECT_EQ(view.findChild<QLabel*>("customRepeatNote") != nullptr, c.customNote);
        EXPECT_EQ(view.findChild<QAbstractButton*>("editEvent") != nullptr, c.actions);
        EXPECT_EQ(view.findChild<QAbstractButton*>("deleteEvent") != nullptr, c.actions);
        EXPECT_EQ(view.findChild<QWidget*>("eventGone"), nullptr);
    }
}

TEST(EventDetailView, detailsAreShownPlainWhenFilledIn)
{
    struct EdvFieldCase {
        const char* name;
        std::optional<std::string> location;
        std::optional<std::string> url;
        std::optional<std::string> tags;
        std::optional<std::string> notes;
        std::vector<const char*> shown;
    };
    const std::vector<EdvFieldCase> cases{
        {"none", std::nullopt, "", std::nullopt, "", {}},
        {"onlyNotes", std::nullopt, std::nullopt, std::nullopt, "Bring the <i>score</i>", {"field.notes"}},
        {"all", "Hall  ", "https://example.org/<b>x</b>", "music, weekly", "Line one\nLine two",
         {"field.location", "field.url", "field.tags", "field.notes"}},
        {"spacesOnly", "   ", std::nullopt, std::nullopt, std::nullopt, {"field.location"}},
    };
    for (const EdvFieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = edvEvent();
        event.location = c.location;
        event.url = c.url;
        event.tagsRaw = c.tags;
        event.notes = c.notes;
        auto context = edvContext();
        EdvProbe probe;
        EventDetailView view(*context, edvLookup(), {.event = event}, probe.actions());
        std::vector<const char*> shown;
        for (const char* name : {"field.location", "field.url", "field.tags", "field.notes"})
            if (view.findChild<QLabel*>(name) != nullptr)
                shown.push_back(name);
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_STREQ(shown[i], c.shown[i]);
        const std::vector<std::pair<const char*, std::optional<std::string>>> values{
            {"field.location", c.location}, {"field.url", c.url}, {"field.tags", c.tags}, {"field.notes", c.notes}};
        for (const auto& [name, value] : values) {
            if (const auto* label = view.findChild<QLabel*>(name)) {
                EXPECT_EQ(label->text().toStdString(), value.value_or("")) << "as stored, not trimmed";
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                EXPECT_FALSE(label->openExternalLinks());
                EXPECT_FALSE(label->textInteractionFlags() & Qt::LinksAccessibleByMouse) << "a URL is not a link";
            }
        }
    }
    EventItem markup = edvEvent();
    markup.title = "<b>x</b>";
    auto context = edvContext();
    EdvProbe probe;
    EventDetailView view(*context, edvLookup(), {.event = markup}, probe.actions());
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    EXPECT_EQ(edvText(view, "eventTitle"), QStringLiteral("<b>x</b>"));
}

TEST(EventDetailView, deletionAlwaysAsksAndSendsTheChoiceOnce)
{
    struct EdvDeleteCase {
        const char* name;
        EventItem event;
        std::optional<CivilDate> occurrence;
        std::vector<const char*> offered;
        const char* choice;
        std::optional<EventDeletion> expected;
        std::string message;
    };
    const EventItem weekly = edvEvent(EventItem::Recurrence::weekly);
    const CivilDate day{2026, 3, 12};
    const std::vector<const char*> scoped{"deleteThisOnly", "deleteThisAndFuture", "deleteAllInSeries", "cancelDelete"};
    const std::vector<const char*> single{"deleteEvent", "cancelDelete"};
    const std::string repeatingPrompt = VeltraneUI::ScheduleCopy::repeatingDeletePrompt(day, Language::en);
    const std::string singleMessage(VeltraneUI::ScheduleCopy::deleteEventMessage(VeltraneUI::ScheduleCopy::Repetition::single, Language::en));
    const std::string seriesMessage(VeltraneUI::ScheduleCopy::deleteEventMessage(VeltraneUI::ScheduleCopy::Repetition::repeating, Language::en));
    const std::vector<EdvDeleteCase> cases{
        {"oneOff", edvEvent(), std::nullopt, single, "deleteEvent", EventDeletion::all(), singleMessage},
        {"occurrenceOnly", weekly, day, scoped, "deleteThisOnly", EventDeletion::onlyThis(day), repeatingPrompt},
        {"occurrenceAndLater", weekly, day, scoped, "deleteThisAndFuture", EventDeletion::thisAndFollowing(day), repeatingPrompt},
        {"occurrenceSeries", weekly, day, scoped, "deleteAllInSeries", EventDeletion::all(), repeatingPrompt},
        {"occurrenceCancelled", weekly, day, scoped, "cancelDelete", std::nullopt, repeatingPrompt},
        {"wholeSeries", weekly, std::nullopt, single, "deleteEvent", EventDeletion::all(), seriesMessage},
        {"customIsSingle", edvEvent(EventItem::Recurrence::custom), day, single, "deleteEvent", EventDeletion::all(),
         singleMessage},
        {"oneOffCancelled", edvEvent(), std::nullopt, single, "cancelDelete", std::nullopt, singleMessage},
    };
    for (const EdvDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = edvContext();
        EdvProbe probe;
        EventDetailView view(*context, edvLookup(), {.event = c.event, .occurrence = c.occurrence}, probe.actions());
        view.findChild<QAbstractButton*>("deleteEvent")->click();
        EXPECT_TRUE(view.confirmsDelete());
        EXPECT_TRUE(probe.deletions.empty());
        QMessageBox* box = edvDialog(view);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), VeltraneUI::ReminderCopy::deletePrompt("Choir", Language::en)) << "trimmed title";
        EXPECT_EQ(box->informativeText().toStdString(), c.message);
        std::vector<const char*> offered;
        for (const char* name : {"deleteThisOnly", "deleteThisAndFuture", "deleteAllInSeries", "deleteEvent", "cancelDelete"})
            if (box->findChild<QPushButton*>(name) != nullptr)
                offered.push_back(name);
        ASSERT_EQ(offered.size(), c.offered.size());
        for (std::size_t i = 0; i < offered.size(); ++i)
            EXPECT_STREQ(offered[i], c.offered[i]);
        box->findChild<QPushButton*>(c.choice)->click();
        edvSettle();
        EXPECT_FALSE(view.confirmsDelete());
        if (c.expected) {
            EXPECT_EQ(probe.deletions, std::vector{*c.expected});
        } else {
            EXPECT_TRUE(probe.deletions.empty());
        }
        EXPECT_EQ(probe.edits, 0);
    }
}

TEST(EventDetailView, editAsksTheHostEachTime)
{
    auto context = edvContext();
    EdvProbe probe;
    EventDetailView view(*context, edvLookup(), {.event = edvEvent()}, probe.actions());
    auto* edit = view.findChild<QAbstractButton*>("editEvent");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit"));
    edit->click();
    edit->click();
    EXPECT_EQ(probe.edits, 2);
    EXPECT_TRUE(probe.deletions.empty());
}

TEST(EventDetailView, anEventThatIsGoneSaysSo)
{
    struct EdvGoneCase {
        const char* name;
        Language language;
    };
    for (const EdvGoneCase& c : {EdvGoneCase{"english", Language::en}, EdvGoneCase{"traditional", Language::zhHant}}) {
        SCOPED_TRACE(c.name);
        auto context = edvContext(c.language);
        EdvProbe probe;
        EventDetailView view(*context, edvLookup(), {}, probe.actions());
        const QWidget* gone = view.findChild<QWidget*>("eventGone");
        ASSERT_NE(gone, nullptr);
        bool saysGone = false;
        for (const QLabel* label : gone->findChildren<QLabel*>())
            saysGone = saysGone || label->text() == edvQ(VeltraneUI::ScheduleCopy::eventGone(c.language));
        EXPECT_TRUE(saysGone);
        EXPECT_EQ(view.findChild<QAbstractButton*>("editEvent"), nullptr);
        EXPECT_EQ(view.findChild<QAbstractButton*>("deleteEvent"), nullptr);

        // The event coming back (an undo elsewhere) shows it again.
        view.setInputs({.event = edvEvent()});
        edvSettle();
        EXPECT_EQ(view.findChild<QWidget*>("eventGone"), nullptr);
        EXPECT_EQ(edvText(view, "eventTitle"), QStringLiteral("Choir"));
    }
}
