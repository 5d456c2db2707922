#include "RootView/AppPages.h"

#include "RootView/FinderPages.h"
#include "RootView/SettingsPages.h"
#include "RootView/InformationPages.h"

#include "RootView/DayPane.h"
#include "Shell/AppCopy.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/LocationService.h"
#include "Stores/ReferenceTime.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/MonthGrid.h"
#include "EditingViews/EventEditSheet.h"
#include "EditingViews/ReminderEditSheet.h"
#include "EditingViews/ReminderListView.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/ScheduleViews.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/LunarLookup.h"
#include "Kit/QtText.h"
#include "Kit/UnavailableNoticeView.h"
#include "Settings/CalendarAccess.h"
#include "TodayViews/TodayView.h"

#include <QPointer>

namespace Veltrane {

namespace {

CityPickerMode rootMode(VeltraneUI::CityPickerMode mode)
{
    return mode == VeltraneUI::CityPickerMode::add ? CityPickerMode::add : CityPickerMode::primary;
}

VeltraneUI::CityPickerMode sheetMode(CityPickerMode mode)
{
    return mode == CityPickerMode::add ? VeltraneUI::CityPickerMode::add : VeltraneUI::CityPickerMode::primary;
}

// The today screen of one day; its links push the day's pages, its day steps select the next day.
QWidget* todayPane(RootView& view, SkyEntry& sky, const CalendarCore::Almanac::Day& day, QWidget* parent)
{
    RootController& root = view.controller();
    auto* pane = new DayPane(view.context(), root.holidays(), view.calendar().nowMarks(), parent);
    pane->showDay({day.year, day.month, day.day});
    // The countdowns, the user's preferences and the sun card's place as the stores hold them.
    pane->setFeeds({
        .inputs = [&root, &sky](VeltraneUI::TodayScreen::Inputs& inputs) {
            inputs.prefs = root.settings().prefs();
            inputs.countdowns = root.countdownLines();
            inputs.sun = sky.sunPlace();
            inputs.offers.useCurrentLocation = true;
            inputs.offers.openSystemSettings = true;
        },
        .region = [&root] { return root.settings().regionCode(); },
        .mail = {},
    });
    for (auto signal : {&SettingsStore::prefsChanged, &SettingsStore::countdownPinsChanged, &SettingsStore::regionCodeChanged})
        QObject::connect(&root.settings(), signal, pane, &DayPane::refresh);
    for (auto signal : {&CityStore::primaryCityKeyChanged, &CityStore::usesCurrentLocationChanged, &CityStore::citiesChanged})
        QObject::connect(&root.cities(), signal, pane, &DayPane::refresh);
    if (LocationService* location = sky.location()) {
        QObject::connect(location, &LocationService::stateChanged, pane, &DayPane::refresh);
        QObject::connect(location, &LocationService::fixChanged, pane, &DayPane::refresh);
    }
    QObject::connect(pane, &DayPane::dayRequested, pane, [&root](const CalendarCore::CivilDate& date) {
        if (const auto landed = VeltraneUI::JumpLanding::selection(date.year, date.month, date.day))
            root.change([&](RootState& s) {
                s.date = *landed;
                s.selected = VeltraneUI::DateComponents::of(*landed);
            });
    });
    QObject::connect(pane, &DayPane::todayRequested, pane, [&root] { root.showToday(); });
    // The agenda lists the day's events and reminders as the stores hold them now.
    pane->setAgendaSource([&view](const CalendarCore::CivilDate& date) {
        return view.controller().dayAgenda(date, view.context().language(), VeltraneUI::TodayScreen::agendaLimit);
    });
    QObject::connect(&root.events(), &EventStore::eventsChanged, pane, &DayPane::refresh);
    QObject::connect(&root.reminders(), &ReminderStore::rulesChanged, pane, &DayPane::refresh);
    QObject::connect(pane, &DayPane::agendaItemRequested, pane, [&root, pane](const VeltraneUI::DayAgendaItem& item) {
        using Case = VeltraneUI::DayAgendaItem::Kind::Case;
        if (item.kind.kind == Case::reminder) {
            root.openAgendaReminder(item.kind.id);
        } else if (item.kind.kind == Case::event) {
            // An event line's id ends in the start day of its occurrence.
            const std::string_view id = item.id;
            const auto start = id.size() >= 10 ? CalendarCore::CivilDate::fromDescription(id.substr(id.size() - 10))
                                               : std::nullopt;
            root.openAgendaEvent(item.kind.id, start.value_or(pane->day()));
        }
    });
    QObject::connect(pane, &DayPane::agendaListRequested, pane,
                     [&root](const CalendarCore::CivilDate& day) { root.showDayInSchedule(day); });
    VeltraneUI::TodayView* today = pane->todayView();
    if (!today)
        return pane;
    const auto pushPage = [&root](Push::Page page) { return [&root, page] { root.push(Push::page(page)); }; };
    QObject::connect(today, &VeltraneUI::TodayView::fullSpiritsRequested, pane, pushPage(Push::Page::fullSpirits));
    QObject::connect(today, &VeltraneUI::TodayView::moonPhasesRequested, pane, pushPage(Push::Page::moonPhases));
    QObject::connect(today, &VeltraneUI::TodayView::multiCityRequested, pane, pushPage(Push::Page::sunTimes));
    QObject::connect(today, &VeltraneUI::TodayView::termRequested, pane,
                     [&root](const QString& key) { root.push(Push::term(key.toStdString())); });
    QObject::connect(today, &VeltraneUI::TodayView::pickCityRequested, pane,
                     [&root] { root.change([](RootState& s) { s.cityPicker = CityPickerMode::primary; }); });
    QObject::connect(today, &VeltraneUI::TodayView::useCurrentLocationRequested, pane, [&sky, pane] { sky.useCurrentLocation(pane); });
    QObject::connect(today, &VeltraneUI::TodayView::openSystemSettingsRequested, pane, [&sky, pane] { sky.openLocationSettings(pane); });
    return pane;
}

// The schedule list's one "more" item: none while the system calendar is out of reach.
std::optional<std::string> calendarMenuTitle(VeltraneUI::CalendarAccess::State state, VeltraneUI::Language language)
{
    if (VeltraneUI::CalendarAccess::showsDegradedRow(state))
        return std::nullopt;
    if (state == VeltraneUI::CalendarAccess::State::authorized)
        return std::string(VeltraneUI::ScheduleCopy::chooseCalendars(language));
    return std::string(VeltraneUI::CalendarCopy::importCardTitle(language));
}

VeltraneUI::ReminderListView::Content reminderListContent(const ReminderListContent& content)
{
    return {.rows = content.rows,
            .didTrim = content.didTrim,
            .notificationsDenied = content.notificationsDenied,
            .loadFailed = content.loadFailed};
}

} // namespace

RootPages appPages(RootView& view, SkyEntry& sky)
{
    RootController& root = view.controller();
    sky.setLinks({
        .open = [&root](Push::Page page) { root.push(Push::page(page)); },
        .pickCity = [&root](VeltraneUI::CityPickerMode mode) {
            root.change([mode](RootState& s) { s.cityPicker = rootMode(mode); });
        },
    });
    RootPages pages;
    pages.dayPane = [&view, &sky](const std::optional<CalendarCore::Almanac::Day>& day, QWidget* parent) -> QWidget* {
        return day ? todayPane(view, sky, *day, parent) : nullptr;
    };
    pages.pages[Push::Page::sunTimes] = [&sky](const VeltraneUI::CivilDate& day, QWidget* parent) -> QWidget* {
        return sky.sunTimesPage(day, parent);
    };
    pages.pages[Push::Page::moonPhases] = [&view, &sky](const VeltraneUI::CivilDate& day, QWidget* parent) -> QWidget* {
        VeltraneUI::MoonPhasePage* page = sky.moonPhasesPage(day, parent);
        // Past midnight the day it shows is no longer today.
        QObject::connect(&view, &RootView::shownDataChanged, page, [&sky, page] { sky.refreshMoonPhases(*page); });
        return page;
    };
    pages.pages[Push::Page::astroAlerts] = [&view, &sky](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        VeltraneUI::AstroAlertsPage* page = sky.astroAlertsPage(parent);
        // An answer on notifications given elsewhere reaches the view as a data change (an answer from
        // a page's Open Settings) or a new state (the question after a save); today turns at midnight.
        const auto follow = [&sky, page] { sky.refreshAstroAlerts(*page); };
        QObject::connect(&view, &RootView::shownDataChanged, page, follow);
        QObject::connect(&view.controller(), &RootController::stateChanged, page, follow);
        return page;
    };
    // The list's inputs, as the schedule page is built with them and as it takes them in place.
    const auto scheduleInputs = [](SchedulePageArguments& page) {
        return VeltraneUI::ScheduleListInputs{
            .sections = std::move(page.content.sections),
            .filter = page.content.filter,
            .today = page.content.today,
            .shownDay = page.content.shownDay,
            .shownDayAsks = page.content.shownDayAsks,
            .showsImportCard = page.content.showsImportCard,
            .calendarMenuTitle = calendarMenuTitle(page.content.calendarState, page.policy.language())};
    };
    pages.updateSchedule = [scheduleInputs](QWidget* page, SchedulePageArguments arguments) {
        auto* list = qobject_cast<VeltraneUI::ScheduleListView*>(page);
        if (!list || arguments.content.loadFailed)
            return false;
        list->setInputs(scheduleInputs(arguments));
        return true;
    };
    pages.schedule = [&view, scheduleInputs](SchedulePageArguments page, QWidget* parent) -> QWidget* {
        if (page.content.loadFailed) {
            // As the reminders page: the failure in place of the list, and nothing that would write.
            auto* failure = new VeltraneUI::UnavailableNoticeView(
                view.context(), VeltraneUI::qText(AppCopy::eventsLoadFailed(page.policy.language())),
                "exclamationmark.triangle", std::nullopt, std::nullopt, nullptr, parent);
            failure->setObjectName("scheduleLoadFailed");
            return failure;
        }
        const ScheduleActions& actions = page.actions;
        return new VeltraneUI::ScheduleListView(
            view.context(), scheduleInputs(page),
            {.onSelect = actions.onSelect,
             .onEdit = actions.onEdit,
             .onDelete = actions.onDelete,
             .onNewEvent = actions.onNewEvent,
             .onLongPressPlus = actions.onLongPressPlus,
             .onReminders = actions.onReminders,
             .onImportCalendar = actions.onImportCalendar,
             .onDismissImportCard = actions.onDismissImportCard,
             .onSearch = actions.onSearch,
             .onFilterChange = actions.onFilter},
            parent);
    };
    pages.eventDetail = [&view](const EventDetailArguments& page, QWidget* parent) -> QWidget* {
        return new VeltraneUI::EventDetailView(
            view.context(), VeltraneUI::LunarLookup::shared(view.controller().calendarBasis()),
            {.event = page.event, .occurrence = page.occurrence}, {.onEdit = page.onEdit, .onDelete = page.onDelete},
            parent);
    };
    pages.eventEditor = [&view](const EventEditorSheetArguments& sheet, QWidget* parent) -> QDialog* {
        const EventEditorArguments& editor = sheet.editor;
        return new VeltraneUI::EventEditSheet(view.context(),
                                              {.event = editor.event,
                                               .isEditing = editor.isEditing,
                                               .lookup = &VeltraneUI::LunarLookup::shared(editor.basis),
                                               .countdownPinned = editor.countdownPinned,
                                               .firstWeekday = VeltraneUI::MonthGrid::firstWeekday(
                                                   view.controller().settings().prefs().firstWeekday)},
                                              {.onSave = sheet.onSave,
                                               .onCancel = sheet.onCancel,
                                               .onLunarRecurrence = sheet.onLunarRecurrence,
                                               .onCountdownPin = editor.onCountdownPin,
                                               .onUnsavedChanges = sheet.onUnsavedChanges},
                                              parent);
    };
    pages.reminders = [&view](const ReminderPageArguments& page, QWidget* parent) -> QWidget* {
        return new VeltraneUI::ReminderListView(view.context(), reminderListContent(page.content),
                                                {.onAdd = page.onAdd,
                                                 .onSelect = page.onSelect,
                                                 .onDelete = page.onDelete,
                                                 .onOpenSettings = page.onOpenSettings},
                                                parent);
    };
    // The rows follow the stores in place; an open confirmation or explanation stays.
    pages.updateReminders = [](QWidget* page, const ReminderPageArguments& arguments) {
        if (auto* list = qobject_cast<VeltraneUI::ReminderListView*>(page))
            list->setContent(reminderListContent(arguments.content));
    };
    pages.reminderEditor = [&view](const ReminderEditorSheetArguments& sheet, QWidget* parent) -> QDialog* {
        const ReminderEditorArguments& editor = sheet.editor;
        return new VeltraneUI::ReminderEditSheet(
            view.context(),
            {.rule = editor.rule,
             .mode = editor.isEditing ? VeltraneUI::ReminderEditMode::editing : VeltraneUI::ReminderEditMode::creating,
             .today = editor.today,
             .lookup = &VeltraneUI::LunarLookup::shared(editor.basis),
             .countdownPinned = editor.countdownPinned,
             .firstWeekday = VeltraneUI::MonthGrid::firstWeekday(view.controller().settings().prefs().firstWeekday)},
            {.onSave = sheet.onSave,
             .onCancel = sheet.onCancel,
             .onCountdownPin = editor.onCountdownPin,
             .onUnsavedChanges = sheet.onUnsavedChanges},
            parent);
    };
    pages.cityPicker = [&view, &sky](CityPickerMode mode, QWidget* parent) -> QDialog* {
        const QPointer<RootView> guard(&view);
        return sky.cityPickerSheet(sheetMode(mode), parent,
                                   {.onPick = [guard, mode](const VeltraneUI::City& city) {
                                        if (guard)
                                            guard->applyCityPick(city, mode);
                                    },
                                    .onCancel = [guard] {
                                        if (guard)
                                            guard->controller().change([](RootState& s) { s.cityPicker.reset(); });
                                    }});
    };
    addFinderPages(pages, view);
    addSettingsPages(pages, view);
    addInformationPages(pages, view, sky);
    return pages;
}

} // namespace Veltrane
