// Every page the sections can show, through the real window, in the states that change what it builds:
// each stands on screen and also in another section's stack while every kind of change the root view
// announces comes (the stores, the online service, its inbox, the account and a sync round, the answer
// on notifications, calendar access, the day turning, the language, the look). Nothing may throw, and
// after each change every page shows what the same page built anew shows.
#include "support/ScenarioWindow.h"

#include "Account/AccountHookup.h"
#include "OnlineTasks/OnlineTasks.h"
#include "RootView/AccountPages.h"
#include "RootView/RootSections.h"
#include "Shell/AppLifecycle.h"
#include "Stores/CityStore.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "Online/DeviceCredentialStore.h"
#include "Settings/SettingsIndexModel.h"
#include "Sky/CityLibrary.h"

#include "DeviceApiServer.h"

#include <Platform/Defaults.h>
#include <Platform/HttpTransport.h>
#include <Platform/SystemEvents.h>

#include <QAbstractItemView>

#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {

using Veltrane::Push;
using VeltraneTesting::DeviceApiServer;

// Every page key, by name.
constexpr std::pair<const char*, Push::Page> pageChangesKeys[] = {
    {"day", Push::Page::day},
    {"reminders", Push::Page::reminders},
    {"themes", Push::Page::themes},
    {"appIcons", Push::Page::appIcons},
    {"search", Push::Page::search},
    {"moonPhases", Push::Page::moonPhases},
    {"sunTimes", Push::Page::sunTimes},
    {"astroAlerts", Push::Page::astroAlerts},
    {"dataInventory", Push::Page::dataInventory},
    {"licences", Push::Page::licences},
    {"calendarAccess", Push::Page::calendarAccess},
    {"calendarPicker", Push::Page::calendarPicker},
    {"fullSpirits", Push::Page::fullSpirits},
    {"country", Push::Page::country},
};
static_assert(std::size(pageChangesKeys) == static_cast<std::size_t>(Push::Page::country) + 1, "one row per page key");

// The desktop as the walk changes it: the answer on notifications (asked again, it is the other one),
// calendar access, and a sync round that brings a reminder made on another computer.
class PageChangesServices final : public ScenarioAnswers {
public:
    VUI::CalendarAccess::State access = VUI::CalendarAccess::State::notDetermined;
    std::function<void()> roundBrings;
    // Only the round the walk asks for brings a record: one that a round's own change started again
    // would bring another every 15 seconds, and a slow machine's walk would never see a page settle.
    bool walkAskedForARound = false;

    [[nodiscard]] VUI::CalendarAccess::State calendarAccessState() const override { return access; }
    [[nodiscard]] bool calendarAccessGranted() const override { return access == VUI::CalendarAccess::State::authorized; }
    void setCalendarAccessAllowed(bool on) override
    {
        access = on ? VUI::CalendarAccess::State::authorized : VUI::CalendarAccess::State::denied;
    }
    void syncAccount(std::function<void(std::optional<bool> changed)> done) override
    {
        if (roundBrings && std::exchange(walkAskedForARound, false))
            roundBrings();
        done(true);
    }
};

// The states that change what the pages build.
struct PageChangesState {
    const char* name;
    bool onlineOn;
    bool signedIn;
    bool notificationsAllowed;
    bool withData;   // events, reminders and (while online) inbox messages
};

constexpr PageChangesState pageChangesStates[] = {
    {"a new user: online off, signed out, nothing stored, notifications refused", false, false, false, false},
    {"online off, signed in, events and reminders, notifications allowed", false, true, true, true},
    {"online on, signed out, messages, events and reminders, notifications allowed", true, false, true, true},
    {"online on, signed in, an empty inbox, nothing stored, notifications refused", true, true, false, false},
};

void pageChangesSettle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What a page shows: each widget that shows on it with its kind, name, text, whether it is on and
// whether it can be used, and the rows of its lists. Sorted: a page that takes a change in place may
// make its widgets in another order than a page built anew.
std::vector<std::string> pageChangesShown(const QWidget* page)
{
    std::vector<std::string> shown;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        // The feature tour's entry is the window's, put on the More page after its builder made it; a
        // notice is the page's word on what just happened on it (the account's "Signed out.").
        if (!widget->isVisibleTo(page) || widget->objectName() == QStringLiteral("more.introTour")
            || widget->objectName() == QStringLiteral("noticeText"))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text() + (button->isCheckable() ? (button->isChecked() ? QStringLiteral(" [on]") : QStringLiteral(" [off]")) : QString());
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget))
            text = line->text();
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            text = box->currentText();
        else if (const auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->model())
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                text += list->model()->index(row, 0, list->rootIndex()).data(Qt::DisplayRole).toString() + QLatin1Char('\n');
        if (text.isEmpty() && widget->accessibleName().isEmpty())
            continue;
        shown.push_back(std::string(widget->metaObject()->className()) + '#' + widget->objectName().toStdString() + " \""
                        + text.toStdString() + "\" " + widget->accessibleName().toStdString()
                        + (widget->isEnabled() ? "" : " (off)"));
    }
    std::ranges::sort(shown);
    return shown;
}

// The first things one page shows and the other does not, for the report.
std::string pageChangesDifference(const std::vector<std::string>& kept, const std::vector<std::string>& anew)
{
    std::vector<std::string> onlyKept;
    std::vector<std::string> onlyAnew;
    std::ranges::set_difference(kept, anew, std::back_inserter(onlyKept));
    std::ranges::set_difference(anew, kept, std::back_inserter(onlyAnew));
    std::ostringstream text;
    for (std::size_t i = 0; i < std::min<std::size_t>(onlyKept.size(), 3); ++i)
        text << "\n      kept shows   " << onlyKept[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(onlyAnew.size(), 3); ++i)
        text << "\n      anew shows   " << onlyAnew[i];
    return text.str();
}

std::string pageChangesName(const Push& push)
{
    if (const auto* page = std::get_if<Push::Page>(&push.destination))
        return std::string("page ") + std::ranges::find(pageChangesKeys, *page, &std::pair<const char*, Push::Page>::second)->first;
    if (const auto* settings = std::get_if<Push::Settings>(&push.destination))
        return "settings/" + settings->destination;
    if (std::holds_alternative<Push::EventDetail>(push.destination))
        return "an event's page";
    if (std::holds_alternative<Push::Term>(push.destination))
        return "an activity's page";
    return "an inbox message";
}

// One state's window, its online service, account and desktop.
struct PageChangesWindow {
    DeviceApiServer server;
    PageChangesServices services;
    VUI::MemoryCredentialStore credentials;
    QTemporaryDir accountFolder;
    Platform::OfflineHttpTransport offline;
    VUI::MemoryAccountTokenStore tokens;
    std::unique_ptr<Veltrane::AccountHookup> account;
    Veltrane::ReferenceTime::Seconds clock;
    std::unique_ptr<ScenarioWindow> app;

    explicit PageChangesWindow(const PageChangesState& state)
        : tokens(state.signedIn ? std::optional<std::string>("walk-token") : std::nullopt),
          clock(scenarioNoon({2026, 12, 17}))
    {
        EXPECT_TRUE(server.start());
        // Each state starts on a computer of its own: no inbox kept by an earlier state's window.
        std::error_code gone;
        std::filesystem::remove(Platform::Defaults::groupContainer() / "inbox.json", gone);
        services.authorized = state.notificationsAllowed;
        services.asked = true;
        ScenarioSetup setup;
        setup.clock = [this] { return clock; };
        setup.services = &services;
        setup.online = {.baseURL = server.baseURL(), .credentials = &credentials};
        app = std::make_unique<ScenarioWindow>(std::move(setup));
        account = std::make_unique<Veltrane::AccountHookup>(Veltrane::AccountHookup::Setup{
            .baseURL = "http://127.0.0.1:9",
            .transport = &offline,
            .tokens = &tokens,
            .shadowFile = std::filesystem::path(accountFolder.path().toStdString()) / "cloud-sync-shadow.json",
            .deviceKey = "walk"});
        if (state.signedIn) {
            Veltrane::AccountHookup& hookup = *account;
            EXPECT_TRUE(QTest::qWaitFor([&hookup] { return hookup.service().isSignedIn(); }, VeltraneTesting::answerLimitMs));
        }
        Veltrane::addAccountPage(app->view(), account->service(), &services);
        services.roundBrings = [this] {
            EXPECT_TRUE(app->root().reminders().save(scenarioBirthday("From the other computer"), 5000));
        };
        if (state.withData) {
            EXPECT_TRUE(app->root().events().save(scenarioAllDayEvent("Dentist", {2026, 12, 17}), 1000));
            EXPECT_TRUE(app->root().reminders().save(scenarioBirthday("Grandmother"), 1000));
            server.addMessage({.id = 1, .nid = 101, .title = "Maintenance tonight", .body = "A short pause.", .at = "2026-12-16T08:00:00Z"});
        }
        if (state.onlineOn)
            app->root().settings().setOnlineService(VUI::OnlineServiceChoice::on);
        settle();
    }

    [[nodiscard]] Veltrane::RootController& root() const { return app->root(); }
    [[nodiscard]] Veltrane::RootView& view() const { return app->view(); }

    // Until the online tasks and the sync pass are done and what they announced has reached the pages.
    void settle() const
    {
        pageChangesSettle();
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->window->online().isIdle() && !root().isSyncing(); },
                                    VeltraneTesting::answerLimitMs));
        pageChangesSettle();
    }
};

// Every page that a section's stack can hold in this state: each page key, each settings page, and the
// pages of one event, one activity and one inbox message.
std::vector<Push> pageChangesPushes(const PageChangesWindow& window)
{
    // The activity's page first: one with nothing to explain leaves when it stands on top.
    std::vector<Push> pushes{Push::term("嫁娶")};
    for (const auto& [name, page] : pageChangesKeys)
        pushes.push_back(Push::page(page));
    std::set<std::string> settings;
    for (const auto destination : CalendarCore::EnumTraits<VUI::SettingsIndexModel::Destination>::allCases)
        if (destination != VUI::SettingsIndexModel::Destination::reportError)   // a mail, not a page
            settings.insert(std::string(VUI::SettingsIndexModel::rawValue(destination)));
    for (const auto& [destination, builder] : window.view().pages().settingsPages)
        settings.insert(destination);
    for (const std::string& destination : settings)
        pushes.push_back(Push::settings(destination));
    if (!window.root().events().events().empty())
        pushes.push_back(Push::eventDetail(window.root().events().events().front().id, std::nullopt));
    if (const auto items = window.app->window->online().inbox().visibleItems(); !items.empty())
        pushes.push_back(Push::inboxMessage(items.front().nid));
    return pushes;
}

// A change the root view announces, as the user or the desktop makes it.
struct PageChange {
    const char* name;
    std::function<void(PageChangesWindow&)> make;
};

// The language and the look build every page again in any state, and take the most time: each state
// takes one of them, so that each language and look change is made in two states.
std::vector<PageChange> pageChanges(std::size_t stateIndex)
{
    std::vector<PageChange> changes{
        {"an event saved", [](PageChangesWindow& w) {
             EXPECT_TRUE(w.root().events().save(scenarioAllDayEvent("Haircut", {2026, 12, 18}), 2000));
         }},
        {"a reminder saved", [](PageChangesWindow& w) {
             EXPECT_TRUE(w.root().reminders().save(scenarioBirthday("Grandfather"), 2000));
         }},
        {"a city added", [](PageChangesWindow& w) {
             const auto city = VUI::CityLibrary::city("beijing");
             ASSERT_TRUE(city);
             EXPECT_TRUE(w.root().cities().add(*city));
         }},
        {"a message in the inbox", [](PageChangesWindow& w) {
             w.server.addMessage({.id = 2, .nid = 102, .title = "New almanac data", .body = "Now online.", .at = "2026-12-17T08:00:00Z"});
             w.app->window->online().refreshInbox(true);
         }},
        {"a sync round", [](PageChangesWindow& w) {
             w.services.walkAskedForARound = true;
             w.root().requestSyncPass();
         }},
        {"the account signed out", [](PageChangesWindow& w) { w.account->service().logout(); }},
        {"the other answer on notifications", [](PageChangesWindow& w) {
             w.services.allowsAgain = !w.services.authorized;
             Veltrane::RootView& view = w.view();
             w.root().allowNotificationsAgain([&view] { view.refreshStores(); });
         }},
        {"calendar access answered", [](PageChangesWindow& w) {
             w.services.setCalendarAccessAllowed(w.services.access != VUI::CalendarAccess::State::authorized);
             emit w.app->window->lifecycle().calendarAccessChanged();
         }},
        {"the online service turned the other way", [](PageChangesWindow& w) {
             const bool on = w.app->window->online().onlineOn();
             w.root().settings().setOnlineService(on ? VUI::OnlineServiceChoice::off : VUI::OnlineServiceChoice::on);
         }},
        {"midnight", [](PageChangesWindow& w) {
             w.clock = w.clock + 86'400;
             w.app->window->systemChanged(static_cast<int>(Platform::SystemEvents::Change::clockSet));
         }},
    };
    switch (stateIndex % 4) {
    case 0: changes.push_back({"the language", [](PageChangesWindow& w) { w.root().settings().setLanguage(VUI::Language::ja); }}); break;
    case 1:
        changes.push_back({"dark", [](PageChangesWindow& w) {
                               VUI::AppPreferences prefs = w.root().settings().prefs();
                               prefs.appearanceMode = VUI::AppPreferences::AppearanceMode::dark;
                               w.root().settings().setPrefs(prefs);
                           }});
        break;
    case 2: changes.push_back({"the language", [](PageChangesWindow& w) { w.root().settings().setLanguage(VUI::Language::ko); }}); break;
    default: changes.push_back({"a theme", [](PageChangesWindow& w) { w.root().settings().setThemeKey("almanac"); }}); break;
    }
    return changes;
}

// One page as it stands on a stack, and how to build it anew; the copies of one page share its key.
struct PageChangesPlace {
    std::string key;
    std::string name;
    std::function<QWidget*()> standing;
    std::function<QWidget*()> anew;
};

TEST(PageChangesScenario, everyPageTakesEveryChangeOnScreenAndInAnotherStack)
{
    // The page on screen: the Events section shows, its stack cut so that a page not yet on screen
    // stands on top (the pages only some states have first, its root page last), and the last change
    // of a state is made with Pick a Day on screen. Over the states every page stands on screen for a
    // change, while the calendar's and More's stacks hold it too.
    std::set<std::string> beenOnScreen;
    for (std::size_t stateIndex = 0; stateIndex < std::size(pageChangesStates); ++stateIndex) {
        const PageChangesState& state = pageChangesStates[stateIndex];
        SCOPED_TRACE(state.name);
        PageChangesWindow window(state);
        Veltrane::RootView& view = window.view();
        const std::vector<Push> pushes = pageChangesPushes(window);
        // The plain pages in the calendar's stack, the settings in More's, and every page again in the
        // Events section's stack.
        window.root().change([&](Veltrane::RootState& s) {
            for (const Push& push : pushes) {
                const bool setting = std::holds_alternative<Push::Settings>(push.destination)
                                     || std::holds_alternative<Push::InboxMessage>(push.destination);
                s.paths[setting ? RootTab::more : RootTab::calendar].push_back(push);
                s.paths[RootTab::schedule].push_back(push);
            }
            s.tab = RootTab::calendar;
        });
        window.settle();
        std::vector<PageChangesPlace> places;
        for (const RootTab tab : {RootTab::calendar, RootTab::more, RootTab::schedule}) {
            const std::vector<Push> path = window.root().state().paths.at(tab);
            for (std::size_t depth = 0; depth < path.size(); ++depth)
                places.push_back({pageChangesName(path[depth]),
                                  pageChangesName(path[depth]) + " in the stack of section " + std::to_string(static_cast<int>(tab)),
                                  [&view, tab, depth] { return view.stack(tab).page(depth); },
                                  [&view, push = path[depth]] { return view.destination(push, nullptr); }});
        }
        for (const RootTab tab : {RootTab::pick, RootTab::more, RootTab::schedule})
            places.push_back({"root " + std::to_string(static_cast<int>(tab)), "the root page of section " + std::to_string(static_cast<int>(tab)),
                              [&view, tab] { return view.stack(tab).widget(0); },
                              [&view, tab] { return Veltrane::rootSection(tab).rootPage(view, nullptr); }});
        std::set<std::string> stale;
        std::vector<std::size_t> candidates;   // depths of the Events stack; pushes.size(): its root
        for (const bool onlySome : {true, false})
            for (std::size_t index = 0; index < pushes.size(); ++index)
                if (onlySome == (std::holds_alternative<Push::EventDetail>(pushes[index].destination)
                                 || std::holds_alternative<Push::InboxMessage>(pushes[index].destination)))
                    candidates.push_back(index);
        candidates.push_back(pushes.size());
        const auto candidateName = [&](std::size_t index) {
            return index < pushes.size() ? pageChangesName(pushes[index]) : std::string("the Events list");
        };
        const std::vector<PageChange> changes = pageChanges(stateIndex);
        for (std::size_t turn = 0; turn < changes.size(); ++turn) {
            const PageChange& change = changes[turn];
            SCOPED_TRACE(change.name);
            const bool pickShows = turn + 1 == changes.size();
            const auto fresh = std::ranges::find_if(candidates, [&](std::size_t index) { return !beenOnScreen.contains(candidateName(index)); });
            const std::size_t top = fresh != candidates.end() ? *fresh : candidates[turn % candidates.size()];
            if (!pickShows)
                beenOnScreen.insert(candidateName(top));
            window.root().change([&](Veltrane::RootState& s) {
                s.tab = pickShows ? RootTab::pick : RootTab::schedule;
                if (!pickShows)
                    s.paths[RootTab::schedule].assign(pushes.begin(), pushes.begin() + static_cast<std::ptrdiff_t>(
                                                                           top < pushes.size() ? top + 1 : 0));
            });
            pageChangesSettle();
            change.make(window);
            window.settle();
            // What each page shows when built now, built once for all its copies.
            std::map<std::string, std::optional<std::vector<std::string>>> anew;
            for (const PageChangesPlace& place : places) {
                if (anew.contains(place.key))
                    continue;
                const std::unique_ptr<QWidget> page(place.anew());
                // None: the Events list, which is built only while its section shows.
                anew[place.key] = page ? std::optional(pageChangesShown(page.get())) : std::nullopt;
            }
            for (const PageChangesPlace& place : places) {
                QWidget* standing = place.standing();
                if (!standing)
                    continue;   // above the page on screen in the Events stack, not there for this change
                const std::optional<std::vector<std::string>>& built = anew.at(place.key);
                if (!built)
                    continue;
                // A page may read what it shows off the window's thread (the stored files): it has its
                // answer within the limit.
                std::vector<std::string> kept = pageChangesShown(standing);
                if (kept != *built && !stale.contains(place.name))
                    (void)QTest::qWaitFor([&] { return (kept = pageChangesShown(standing)) == *built; }, VeltraneTesting::answerLimitMs);
                if (kept != *built && stale.insert(place.name).second)
                    ADD_FAILURE() << place.name << " shows old state after " << change.name << ":"
                                  << pageChangesDifference(kept, *built);
            }
        }
    }
}

} // namespace
