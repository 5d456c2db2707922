#pragma once

#include "RootView/CalendarSection.h"
#include "RootView/ScreenArguments.h"
#include "Shell/MenuCommands.h"
#include "Shell/RootController.h"

#include "Foundation/Appearance.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Language.h"
#include "Foundation/Region.h"
#include "Foundation/Theme.h"
#include "Sky/City.h"

#include <QPalette>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QListWidget;
class QMessageBox;
class QSplitter;

namespace VeltraneUI {
class JumpSheet;
class PageContext;
class ReminderListView;
} // namespace VeltraneUI

namespace Veltrane {

class RootView;
class TransferFlow;
class OnboardingFlow;

// One section's navigation stack: its root page below the pages pushed onto it, the top one shown.
// Each pushed page carries a back button; the pages follow the section's path in the controller.
class SectionStack : public QStackedWidget {
    Q_OBJECT
public:
    // What a pushed page was built for: a page is built again only when its language or look, or,
    // for a page about a day, its day, changed. The stores' data never rebuilds a page.
    struct BuiltFor {
        std::optional<VeltraneUI::CivilDate> day;
        std::int64_t look = 0;   // the view's look generation
        friend bool operator==(const BuiltFor&, const BuiltFor&) = default;
    };

    SectionStack(RootView& view, RootTab tab, QWidget* root, QWidget* parent = nullptr);

    [[nodiscard]] RootTab tab() const noexcept { return m_tab; }
    [[nodiscard]] const std::vector<Push>& shownPath() const noexcept { return m_shown; }
    // The page shown for the pushed destination at `depth` (0 is the first pushed), or null.
    [[nodiscard]] QWidget* page(std::size_t depth) const;
    [[nodiscard]] QWidget* topPage() const;
    // Puts `root` at the bottom of the stack in place of the one there, which goes.
    void setRoot(QWidget* root);
    // Brings the pages in line with `path`: pages below the first difference stay, except that a page
    // built for another look, or a day page built for another day, is built again where it stands.
    void follow(const std::vector<Push>& path, const BuiltFor& now);
    // The data the pages show changed: only a page that cannot take it in place and says it is stale
    // (`RootView::rebuildWhenStale`) is built again where it stands.
    void refreshStale();

private:
    void rebuildAt(std::size_t depth, const BuiltFor& now);

    RootView& m_view;
    RootTab m_tab;
    std::vector<Push> m_shown;
    std::vector<BuiltFor> m_builtFor;
};

// Where the pages of other parts of the app come in. A missing page shows the "coming" page.
struct RootPages {
    // The today screen of the day pane; none, or a null result, shows a plain day summary.
    DayPaneBuilder dayPane;
    // Pages without a payload (sun times, moon phases, sky alerts, ...), built for the pane's day.
    std::map<Push::Page, std::function<QWidget*(const VeltraneUI::CivilDate& day, QWidget* parent)>> pages;
    // The city picker sheet in a mode; it reports a pick through `RootView::applyCityPick` and a
    // cancel by closing. None: the picker state closes again at once.
    std::function<QDialog*(CityPickerMode mode, QWidget* parent)> cityPicker;
    // The schedule section's root page, built when the section shows and again for new builders or a
    // new look; the page may keep the arguments' rows rather than copy them.
    std::function<QWidget*(SchedulePageArguments arguments, QWidget* parent)> schedule;
    // New arguments for a schedule page built by `schedule`, taken in place after the stores changed,
    // so that what the user has open on it stays; false (or none): the page is built again.
    std::function<bool(QWidget* page, SchedulePageArguments arguments)> updateSchedule;
    // The reminders page (on any section's stack).
    std::function<QWidget*(const ReminderPageArguments& arguments, QWidget* parent)> reminders;
    // New arguments for a reminders page built by `reminders`, taken in place after the stores
    // changed; none: the page stays as built.
    std::function<void(QWidget* page, const ReminderPageArguments& arguments)> updateReminders;
    // The page of an event that exists; a gone one shows the "no longer exists" notice.
    std::function<QWidget*(const EventDetailArguments& arguments, QWidget* parent)> eventDetail;
    // The editor sheets, window-modal while the editing state holds a value. None: New Event is
    // off, and an editor state that something else opens closes again at once.
    std::function<QDialog*(const EventEditorSheetArguments& arguments, QWidget* parent)> eventEditor;
    std::function<QDialog*(const ReminderEditorSheetArguments& arguments, QWidget* parent)> reminderEditor;
    // Where the user can allow notifications; none: the app asks the question again.
    std::function<void()> openSystemSettings;
    // The Pick a Day section's root page, built again when the language or theme changes.
    std::function<QWidget*(QWidget* parent)> pickDay;
    // The More section's root page (the settings index), built once; it follows the settings itself.
    std::function<QWidget*(QWidget* parent)> more;
    // The page of a settings destination, by its raw value; none or a null result: the coming page.
    std::function<QWidget*(const std::string& destination, QWidget* parent)> settings;
    // Settings screens built outside the settings library, by the raw value of their destination
    // ("privacy", "sources", ...); they come before `settings`.
    std::map<std::string, std::function<QWidget*(QWidget* parent)>> settingsPages;
    // The page of an inbox message, by its notification id.
    std::function<QWidget*(std::int64_t nid, QWidget* parent)> inboxMessage;
    // The inbox's unread count for the settings index's badge; none: no badge.
    std::function<std::int64_t()> inboxUnread;
    // The online service's device code for the about page; none: no code issued.
    std::function<std::optional<std::string>()> deviceCode;
};

// The window's content: the sidebar of the sections (`rootSections()`) beside the navigation stack of the selected one,
// the sheets and the notices, all following the controller's state.
class RootView : public QWidget {
    Q_OBJECT
public:
    static constexpr int sidebarMinimumWidth = 150;
    static constexpr int sidebarIdealWidth = 170;
    static constexpr int sidebarMaximumWidth = 220;

    RootView(RootController& root, VeltraneUI::PageContext& context, QWidget* parent = nullptr);
    ~RootView() override;

    void setPages(RootPages pages);
    [[nodiscard]] const RootPages& pages() const noexcept { return m_pages; }

    [[nodiscard]] RootController& controller() const noexcept { return m_root; }
    [[nodiscard]] VeltraneUI::PageContext& context() const noexcept { return m_context; }
    [[nodiscard]] QListWidget& sidebar() const noexcept { return *m_sidebar; }
    [[nodiscard]] QStackedWidget& sections() const noexcept { return *m_sections; }
    [[nodiscard]] SectionStack& stack(RootTab tab) const;
    [[nodiscard]] CalendarSection& calendar() const noexcept { return *m_calendar; }
    [[nodiscard]] VeltraneUI::JumpSheet* jumpSheet() const noexcept { return m_jumpSheet; }
    [[nodiscard]] QDialog* cityPickerSheet() const noexcept { return m_cityPickerSheet; }
    [[nodiscard]] QMessageBox* notice() const noexcept { return m_notice; }
    [[nodiscard]] QMessageBox* silentReminderNotice() const noexcept { return m_silentNotice; }
    // A deletion of an event that could not be written.
    [[nodiscard]] QMessageBox* eventWriteFailedNotice() const noexcept { return m_writeFailedNotice; }
    [[nodiscard]] QDialog* eventEditorSheet() const noexcept { return m_eventEditor; }
    [[nodiscard]] QDialog* reminderEditorSheet() const noexcept { return m_reminderEditor; }
    // The export and import sheets and the data-transfer service behind them.
    [[nodiscard]] TransferFlow& transfer() const noexcept { return *m_transfer; }
    // The first-run onboarding sheet and the feature tour.
    [[nodiscard]] OnboardingFlow& onboarding() const noexcept { return *m_onboarding; }
    // "Discard changes?" while a link waits for an editor with unsaved changes.
    [[nodiscard]] QMessageBox* discardQuestion() const noexcept { return m_discardQuestion; }
    // The edit scope of a changed repeating event, over the editor, while it is asked.
    [[nodiscard]] QMessageBox* editScopeQuestion() const noexcept { return m_scopeQuestion; }
    // The schedule section's root page as last built (the coming page while there is no builder).
    [[nodiscard]] QWidget* scheduleRoot() const noexcept { return m_scheduleRoot; }
    // A schedule page of the content last shown; null without a builder or before it first shows.
    [[nodiscard]] QWidget* schedulePage(QWidget* parent);

    // What the menu may do now; absent actions while a sheet is up.
    [[nodiscard]] VeltraneCommandActions commandActions() const;

    // Builds the page of a pushed destination (every section's stacks call it).
    [[nodiscard]] QWidget* destination(const Push& push, QWidget* parent);
    // A city chosen in the picker: added to the saved cities or made the primary city, then the
    // picker closes. A city the file cannot take because writing failed raises a notice; a city
    // already saved or beyond the limit closes the picker without one.
    void applyCityPick(const VeltraneUI::City& city, CityPickerMode mode);
    // Something outside the stores' signals changed what the pages show (the mirrored calendars).
    void refreshStores() { storesChanged(); }

    // The stores the pages show changed: the schedule root follows, pushed pages take the data in place.
    void storesChanged();
    // What the More section's pages show (the online service, the inbox) changed; they take it in place.
    void pagesChanged();
    // A pushed page that cannot take new data in place: after each change of the shown data, `stale`
    // tells whether it must be built again where it stands. Pages that follow the data themselves
    // (through `shownDataChanged` or their stores) need none.
    static void rebuildWhenStale(QWidget* page, std::function<bool()> stale);
    // Whether a pushed destination speaks of the day it was built for.
    [[nodiscard]] static bool isAboutDay(const Push& push);
    // The inbox's unread messages, 0 without an inbox.
    [[nodiscard]] std::int64_t inboxUnread() const { return m_pages.inboxUnread ? m_pages.inboxUnread() : 0; }
    // Whether a settings destination has a page built outside the settings library.
    [[nodiscard]] bool hasSettingsPage(const std::string& destination) const
    {
        return m_pages.settingsPages.contains(destination);
    }

signals:
    // The menu's actions may have changed: a sheet opened or closed, or the language changed.
    void commandActionsChanged();
    // The data the pages show (events, reminders, cities, the mirrored calendars, the online service
    // and its inbox, today at midnight) changed: pages on screen update in place.
    void shownDataChanged();

private:
    void render();
    // The open reminders pages take the rows as they are now in place (the silent marks follow the
    // answer on notifications), keeping what the user opened on them.
    void refreshReminderPages();
    void renderSheets();
    void renderNotice();
    // Shows `text` in `box` while there is a text; OK applies `dismiss` to the state.
    void followNotice(QMessageBox*& box, const std::optional<std::string>& text, const char* name,
                      std::function<void(RootState&)> dismiss);
    void renderSchedule();
    void renderEditors();
    void renderDiscardQuestion();
    // Asks for which occurrences the changes of `edited` hold, then saves them so.
    // `done` hears how the save the answer starts ended, or kept when the question is cancelled.
    void askEditScope(const VeltraneUI::EventItem& edited, const VeltraneUI::CivilDate& day, VeltraneUI::SaveDone done);
    [[nodiscard]] QWidget* remindersPage();
    [[nodiscard]] ReminderPageArguments remindersPageArguments();
    [[nodiscard]] QWidget* eventDetailPage(const Push::EventDetail& detail);
    [[nodiscard]] SchedulePageArguments schedulePageArguments(ScheduleContent content);
    [[nodiscard]] QWidget* framedPage(QWidget* content, QWidget* parent);
    [[nodiscard]] QWidget* comingPage(QWidget* parent);
    // The sections' root pages that follow new pages (`pagesChanged`) or a new language or theme.
    void rebuildRootPages(bool pagesChanged);

    RootController& m_root;
    VeltraneUI::PageContext& m_context;
    RootPages m_pages;
    QSplitter* const m_splitter;
    QListWidget* const m_sidebar;
    QStackedWidget* const m_sections;
    CalendarSection* const m_calendar;
    std::map<RootTab, SectionStack*> m_stacks;
    VeltraneUI::JumpSheet* m_jumpSheet = nullptr;
    QDialog* m_cityPickerSheet = nullptr;
    std::optional<CityPickerMode> m_cityPickerMode;
    QMessageBox* m_notice = nullptr;
    QMessageBox* m_silentNotice = nullptr;
    QMessageBox* m_writeFailedNotice = nullptr;
    QMessageBox* m_discardQuestion = nullptr;
    QMessageBox* m_scopeQuestion = nullptr;
    QDialog* m_eventEditor = nullptr;
    std::optional<QUuid> m_eventEditorFor;      // the id of the event the open editor was built for
    QDialog* m_reminderEditor = nullptr;
    std::optional<QUuid> m_reminderEditorFor;
    QWidget* m_scheduleRoot = nullptr;
    std::vector<QPointer<VeltraneUI::ReminderListView>> m_reminderPages;   // built, maybe gone since
    TransferFlow* m_transfer = nullptr;
    OnboardingFlow* m_onboarding = nullptr;
    // The day the pages were last told is today.
    VeltraneUI::CivilDate m_today;
    // What the schedule root was last built from; none: build it when it is next shown.
    std::optional<ScheduleContent> m_scheduleShown;
    // The schedule root was built by the current builders in the current look, so it may take new
    // content in place.
    bool m_scheduleTakesContent = false;
    // Counts changes of the look the pages are built in (language, region, theme, light or dark, text
    // size); `m_look` is the last one seen. A change builds the pages again.
    struct Look {
        VeltraneUI::Language language{};
        VeltraneUI::Region region{};
        VeltraneUI::Theme theme{};
        VeltraneUI::Appearance appearance{};
        VeltraneUI::DynamicTypeSize typeSize{};
        QPalette palette;
        bool operator==(const Look&) const = default;
    };
    std::optional<Look> m_look;
    std::int64_t m_lookGeneration = 0;
    bool m_rendering = false;
    bool m_lastModal = false;
};

} // namespace Veltrane
