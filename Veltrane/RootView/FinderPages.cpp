/*
 * Registers two page builders with the root view, one for the day finder and one for search. Each
 * call of a builder makes a new page from the controller's current data, while the state a page
 * works on lives outside it and is handed to the next one. What the user picks goes back to the
 * controller through callbacks, and change signals push new data into an open page.
 */
#include "RootView/FinderPages.h"

#include "Stores/ReminderStore.h"

#include "DayFinderViews/DayFinderPage.h"
#include "DayFinderViews/SearchPage.h"
#include "Foundation/LunarLookup.h"
#include "Holidays/HolidayStore.h"

#include <QPointer>

namespace Veltrane {

// Nothing is built here. The builders keep a reference to the view and ask it for its controller
// and calendar only when a page is opened, so the view must outlive them.
void addFinderPages(RootPages& pages, RootView& view)
{
    // Made once per registration and owned jointly by the builders and their pages, so a page
    // opened again finds the state and query the last one left.
    auto finderState = std::make_shared<VeltraneUI::DayFinderState>();
    auto searchQuery = std::make_shared<QString>();
    pages.pickDay = [&view, finderState](QWidget* parent) -> QWidget* {
        RootController& root = view.controller();
        // The page keeps these callbacks and may outlive the controller. The pointer turns null
        // when the controller is destroyed, and a late click then does nothing.
        const QPointer<RootController> guard(&root);
        auto* page = new VeltraneUI::DayFinderPage(
            view.context(),
            {.today = view.calendar().today(),
             .holidays = root.holidays().calendar(),
             .state = finderState,
             .onOpenDay = [guard](const VeltraneUI::CivilDate& day) {
                 if (guard)
                     guard->showFoundDay(day);
             },
             .onAddToSchedule = [guard](const VeltraneUI::CivilDate& day, const std::string& title, const std::string& note) {
                 if (!guard)
                     return;
                 // The draft starts from 9 * 60 = 540, which is 9:00 in minutes, and is then made
                 // all-day. The alarm offset of 24 * 60 = 1440 minutes is one full day. The draft
                 // only goes to the editor; nothing is stored here.
                 VeltraneUI::EventItem draft = RootController::newEventDraft(day, 9 * 60);
                 draft.isAllDay = true;
                 draft.alarmOffsetMinutes = 24 * 60;   // a chosen day is prepared for the day before
                 draft.title = title;
                 draft.notes = note;
                 guard->openEventEditor(draft);
             }},
            parent);
        // The results count from today as the grid marks it, turning at midnight with it, and read
        // the holidays of the latest download.
        QObject::connect(&view, &RootView::shownDataChanged, page, [&view, page] { page->setToday(view.calendar().today()); });
        // With the page as context object the connection ends when the page is destroyed, so the
        // plain page pointer inside stays valid whenever the handler runs.
        QObject::connect(&root.holidays(), &VeltraneUI::HolidayStore::calendarChanged, page,
                         [&root, page] { page->setHolidays(root.holidays().calendar()); });
        return page;
    };
    // Search is not about a single day, so the date passed to the builder is ignored.
    pages.pages[Push::Page::search] = [&view, searchQuery](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        RootController& root = view.controller();
        const QPointer<RootController> guard(&root);
        // Each call takes a new read-only snapshot of the events and reminder rules. A page does
        // not see later changes through the one it has, so the handler below calls this again. It
        // holds a plain reference, so the controller must live as long as that connection.
        const auto corpus = [&root] {
            return std::make_shared<const VeltraneUI::SearchModel::Corpus>(root.shownEvents(), root.reminders().rules());
        };
        auto* page = new VeltraneUI::SearchPage(
            view.context(),
            {.today = view.calendar().today(),
             .corpus = corpus(),
             .lookup = &VeltraneUI::LunarLookup::shared(root.calendarBasis()),
             .query = searchQuery,
             .embedded = true,
             .onOpenDate = [guard](const VeltraneUI::CivilDate& day) {
                 if (guard)
                     guard->showFoundDay(day);
             },
             .onOpenEvent = [guard](const QUuid& id, const VeltraneUI::CivilDate& start) {
                 if (guard)
                     guard->openAgendaEvent(id, start);
             },
             .onOpenReminder = [guard](const QUuid& id) {
                 if (guard)
                     guard->openAgendaReminder(id);
             },
             .onDataNotes = [guard] {
                 if (guard)
                     guard->push(Push::settings("dataNotes"));
             },
             .onClose = {}},
            parent);
        // What is typed stays; the results follow the events and reminders, and count from today as
        // the grid marks it.
        QObject::connect(&view, &RootView::shownDataChanged, page, [&view, page, corpus] {
            page->setToday(view.calendar().today());
            page->setCorpus(corpus());
        });
        return page;
    };
}

} // namespace Veltrane
