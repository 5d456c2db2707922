// The online service through the real window against a loopback server speaking the device API:
// switched on from the More section, the device code shows; a message arrives, counts as unread,
// opens and is read; a notice type is switched; the holiday download replaces the carried document
// when newer and keeps it on 304 and on garbage; switched off, the device is deleted and the inbox
// cache goes. The feature tour takes a newer poster set from the service while it is on.
#include "MainWindow.h"
#include "OnlineTasks/OnlineTasks.h"
#include "RootView/OnboardingFlow.h"
#include "RootView/RootView.h"
#include "Shell/NetworkMonitor.h"

#include "Holidays/BundledHolidayDocument.h"
#include "Holidays/HolidayStore.h"
#include "Onboarding/IntroPosters.h"
#include "OnboardingViews/IntroTourSheet.h"
#include "Online/OnlineStrings.h"
#include "OnlineViews/InboxPage.h"
#include "OnlineViews/OnlineNoticeSheet.h"
#include "OnlineViews/RemoteNotificationPage.h"
#include "OnlineViews/OnlineServicePage.h"

#include "DeviceApiServer.h"
#include "testing/TestWaits.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using VeltraneTesting::DeviceApiServer;

struct OnlineWindow {
    DeviceApiServer server;
    QTemporaryDir folder;
    VeltraneUI::MemoryCredentialStore credentials;
    double clock = 820'000'000;   // 2026-12-27, seconds since 2001
    std::unique_ptr<Veltrane::MainWindow> window;

    explicit OnlineWindow(bool asks = false, bool keyring = true) : credentials(std::nullopt, keyring)
    {
        EXPECT_TRUE(server.start());
        // The documented way to point the app at another service.
        qputenv("VELTRANE_SERVICE_BASE", QByteArray::fromStdString(server.baseURL()));
        const std::filesystem::path path = folder.path().toStdString();
        Platform::Defaults standard(path / "defaults.json");
        EXPECT_FALSE(standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
        Veltrane::RootEnvironment environment;
        environment.now = [this] { return clock; };
        environment.standardDefaults = standard;
        environment.groupDefaults = Platform::Defaults(path / "group.json");
        environment.device = Veltrane::SettingsStore::Device{.regionCode = "CN", .timeZoneID = "UTC", .preferredLanguages = {"en-US"}};
        environment.recordDirectory = path / "records";
        environment.holidayCacheFile = path / "holidays.json";
        window = std::make_unique<Veltrane::MainWindow>(Veltrane::MainWindowSetup{
            .environment = std::move(environment),
            .online = {.credentials = &credentials, .inboxCacheFile = inboxCache(), .presentsNotice = asks}});
        window->show();
        QApplication::processEvents();
    }
    ~OnlineWindow() { qunsetenv("VELTRANE_SERVICE_BASE"); }

    [[nodiscard]] std::filesystem::path inboxCache() const { return std::filesystem::path(folder.path().toStdString()) / "inbox.json"; }
    [[nodiscard]] Veltrane::OnlineTasks& online() const { return window->online(); }
    [[nodiscard]] Veltrane::RootController& root() const { return window->root(); }
    [[nodiscard]] QWidget* top() const { return window->rootView().stack(Veltrane::RootTab::more).topPage(); }
    template <typename Page>
    [[nodiscard]] Page* shown() const
    {
        QWidget* page = top();
        return page ? page->findChild<Page*>() : nullptr;
    }
    void settle() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return online().isIdle(); }, VeltraneTesting::answerLimitMs));
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The settings index at the root of More.
    [[nodiscard]] QWidget* moreIndex() const
    {
        return window->rootView().stack(Veltrane::RootTab::more).findChild<QWidget*>(QStringLiteral("settingsIndex"));
    }

    // A click on a row of the settings index, from the root of More.
    void openMoreRow(const char* row) const
    {
        root().change([](Veltrane::RootState& s) {
            s.tab = Veltrane::RootTab::more;
            s.paths[Veltrane::RootTab::more].clear();
        });
        QApplication::processEvents();
        QWidget* index = moreIndex();
        ASSERT_NE(index, nullptr);
        auto* button = index->findChild<QAbstractButton*>(QString::fromLatin1(row));
        ASSERT_NE(button, nullptr) << row;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
};

std::string newerHolidays(std::int64_t version)
{
    nlohmann::json document = nlohmann::json::parse(VeltraneUI::bundledHolidayDocument());
    document["version"] = version;
    return document.dump();
}

TEST(OnlineScenario, onInboxPreferenceHolidaysAndOffThroughTheWindow)
{
    OnlineWindow w;
    w.server.setHolidays(newerHolidays(3), "\"h3\"");
    w.settle();
    EXPECT_TRUE(w.server.log().empty()) << "nothing goes out before the user chooses";

    // On, from the More section's online-service page.
    w.openMoreRow("row-onlineService");
    auto* page = w.shown<VeltraneUI::OnlineServicePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->toggle()->isChecked());
    QTest::mouseClick(page->toggle(), Qt::LeftButton, {}, QPoint(6, page->toggle()->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.root().settings().onlineService() == VeltraneUI::OnlineServiceChoice::on; }, VeltraneTesting::answerLimitMs));
    w.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* shownPage = w.shown<VeltraneUI::OnlineServicePage>();
        const auto* code = shownPage ? shownPage->findChild<QLabel*>("deviceCode") : nullptr;
        return code && code->text() == "VT-1001";
    }, VeltraneTesting::answerLimitMs));
    const auto registered = w.server.log("devices/register");
    ASSERT_EQ(registered.size(), 1U);
    const auto info = nlohmann::json::parse(registered[0].body);
    EXPECT_EQ(info["platform"], "linux");
    EXPECT_EQ(info["app_region"], "cn");
    EXPECT_FALSE(info["model"].get<std::string>().empty());
    EXPECT_FALSE(info["os_version"].get<std::string>().empty());

    // The newer holiday document came with the same refresh.
    EXPECT_EQ(w.root().holidays().calendar().version(), 3);

    // A message arrives: the More section counts it, the inbox lists it, opening it reads it.
    w.server.addMessage({.id = 41, .nid = 410, .type = "service", .title = "Maintenance on Sunday",
                         .body = "Ten minutes without the service.", .link = "veltrane://day/2026-12-27", .at = "2026-12-26T08:00:00Z"});
    w.openMoreRow("row-inbox");
    auto* inbox = w.shown<VeltraneUI::InboxPage>();
    ASSERT_NE(inbox, nullptr);
    QTest::mouseClick(inbox->findChild<QAbstractButton*>("refreshInbox"), Qt::LeftButton);
    w.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* list = w.shown<VeltraneUI::InboxPage>();
        return list && list->rows().size() == 1;
    }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(w.online().inbox().unreadCount(), 1);
    QWidget* links = w.moreIndex();
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->findChild<QLabel*>("badge")->text(), "1");
    QTest::mouseClick(w.shown<VeltraneUI::InboxPage>()->rows()[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.server.readBy("dev1") == std::set<std::int64_t>{41}; }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto* title = w.top() ? w.top()->findChild<QLabel*>("messageTitle") : nullptr;
        return title && title->text() == "Maintenance on Sunday";
    }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(w.online().inbox().unreadCount(), 0);
    QApplication::processEvents();
    links = w.moreIndex();
    EXPECT_EQ(links->findChild<QLabel*>("badge"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(w.inboxCache()));

    // A notice type switched on reaches the service.
    w.openMoreRow("row-notifications");
    {
        auto* notices = w.top() ? w.top()->findChild<QAbstractButton*>("appNotifications") : nullptr;
        ASSERT_NE(notices, nullptr);
        QTest::mouseClick(notices, Qt::LeftButton);
        QApplication::processEvents();
    }
    auto* settings = w.shown<VeltraneUI::RemoteNotificationPage>();
    ASSERT_NE(settings, nullptr);
    QCheckBox* almanac = settings->switches().at("almanac");
    EXPECT_FALSE(almanac->isChecked());
    QTest::mouseClick(almanac, Qt::LeftButton, {}, QPoint(6, almanac->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.server.prefsOf("dev1").contains("almanac"); }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(w.server.prefsOf("dev1").at("almanac"));

    // A day later the network comes back: the same document answers 304 and is kept.
    w.clock += 2 * 86400;
    w.root().network().take(QNetworkInformation::Reachability::Disconnected);
    w.root().network().take(QNetworkInformation::Reachability::Online);
    w.settle();
    const auto conditional = w.server.log("holidays");
    ASSERT_EQ(conditional.size(), 2U);
    EXPECT_EQ(conditional[1].headers.at("if-none-match"), "\"h3\"");
    EXPECT_EQ(w.root().holidays().calendar().version(), 3);
    // And garbage is no document: the one held stays.
    w.clock += 2 * 86400;
    w.server.hook("holidays", {.status = 200, .body = "<html>not holidays</html>"});
    w.online().refreshOnline(false);
    w.settle();
    EXPECT_EQ(w.server.log("holidays").size(), 3U);
    EXPECT_EQ(w.root().holidays().calendar().version(), 3);

    // Off: the deletion goes out and the inbox and its cache are gone.
    w.openMoreRow("row-onlineService");
    page = w.shown<VeltraneUI::OnlineServicePage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->toggle()->isChecked());
    QTest::mouseClick(page->toggle(), Qt::LeftButton, {}, QPoint(6, page->toggle()->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.server.log("devices/me").size() == 1; }, VeltraneTesting::answerLimitMs));
    w.settle();
    EXPECT_TRUE(w.server.deviceCodes().empty());
    EXPECT_FALSE(w.credentials.value());
    EXPECT_FALSE(std::filesystem::exists(w.inboxCache()));
    EXPECT_TRUE(w.online().inbox().items().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* shownPage = w.shown<VeltraneUI::OnlineServicePage>();
        const auto* code = shownPage ? shownPage->findChild<QLabel*>("deviceCode") : nullptr;
        return code && code->text() == "Online services are off";
    }, VeltraneTesting::answerLimitMs));
    QImage picture = w.window->grab().toImage();
    EXPECT_TRUE(picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/OnlineScenario-off.png")));
}

// Switched on and at once off again while the registration travels: the second choice waits for the
// first task, the new device is deleted rather than kept, and no holiday download follows.
TEST(OnlineScenario, onThenOffAtOnceEndsWithTheDeviceDeletedAndNoDownload)
{
    OnlineWindow w;
    w.server.setHolidays(newerHolidays(3), "\"h3\"");
    w.settle();
    w.server.hook("devices/register", {.delay = std::chrono::milliseconds(400)});
    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    QTest::qWait(100);
    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::off);
    w.settle();
    EXPECT_EQ(w.server.log("devices/register").size(), 1U);
    EXPECT_EQ(w.server.log("devices/me").size(), 1U);
    EXPECT_TRUE(w.server.deviceCodes().empty());
    EXPECT_FALSE(w.credentials.value());
    EXPECT_FALSE(w.online().service().displayCode());
    EXPECT_FALSE(w.online().service().hasPendingDeletion());
    EXPECT_TRUE(w.server.log("holidays").empty());
    EXPECT_EQ(w.root().holidays().calendar().version(), 2);
}

std::string posterDocument(std::int64_t version, const std::string& lang, int count)
{
    nlohmann::json posters = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        posters.push_back({{"position", count - i}, {"visual", "value" + std::to_string(count - i)},
                           {"title", "Title " + std::to_string(count - i)}, {"body", "Body"}});
    return nlohmann::json{{"version", version}, {"lang", lang}, {"posters", posters}}.dump();
}

// The tour opened from the More section asks the service for the display language's posters and
// shows and keeps a newer usable set.
TEST(OnlineScenario, theTourTakesANewerPosterSetFromTheService)
{
    OnlineWindow w;
    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    w.settle();
    const std::string document = posterDocument(9, "en", 2);
    w.server.setPosters("en", document);
    w.server.clearLog();

    w.root().change([](Veltrane::RootState& s) {
        s.tab = Veltrane::RootTab::more;
        s.paths[Veltrane::RootTab::more].clear();
    });
    QApplication::processEvents();
    QPushButton* entry = w.window->rootView().onboarding().tourEntry();
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->rootView().onboarding().tour() != nullptr; }, VeltraneTesting::answerLimitMs));
    VeltraneUI::IntroTourSheet* tour = w.window->rootView().onboarding().tour();
    const auto expected = VeltraneUI::IntroPosterSet::fromResponse(*VeltraneUI::decodedPosterResponse(document));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tour->posters() == expected; }, VeltraneTesting::answerLimitMs));
    ASSERT_EQ(tour->posters().posters.size(), 2U);
    EXPECT_EQ(tour->posters().posters[0].titleIn(VeltraneUI::Language::en), "Title 1");
    EXPECT_EQ(VeltraneUI::IntroPosterCache(w.root().settings().defaults()).load(), expected);
    const auto requests = w.server.log("intro/posters");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].target, "/api/v1/intro/posters?lang=en");
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
}

// What the app hands the tour: nothing while off (and nothing asked), nothing for a reply that does
// not decode or is not usable in the language asked for.
TEST(OnlineScenario, thePosterFetchGivesNothingOffOrForAnUnusableSet)
{
    OnlineWindow w;
    w.settle();
    const VeltraneUI::IntroPosterFetch fetch = w.online().posterFetch();
    const auto fetched = [&] {
        std::optional<std::optional<VeltraneUI::IntroPosterSet>> answer;
        fetch(VeltraneUI::Language::en, [&](std::optional<VeltraneUI::IntroPosterSet> set) { answer = std::move(set); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, VeltraneTesting::answerLimitMs));
        return answer.value_or(std::nullopt);
    };
    w.server.setPosters("en", posterDocument(9, "en", 2));
    w.server.clearLog();
    EXPECT_FALSE(fetched()) << "not chosen yet counts as off";
    EXPECT_TRUE(w.server.log("intro/posters").empty());

    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    w.settle();
    EXPECT_TRUE(fetched());
    const std::vector<std::pair<const char*, std::string>> unusable{
        {"malformed", R"({"version":9,"lang":"en","posters":[)"},
        {"a poster without a body", R"({"version":9,"lang":"en","posters":[{"position":1,"visual":"value1","title":"T"}]})"},
        {"another language", posterDocument(9, "ja", 2)},
        {"no posters", posterDocument(9, "en", 0)},
        {"too many posters", posterDocument(9, "en", 6)},
        {"a blank title", R"({"version":9,"lang":"en","posters":[{"position":1,"visual":"value1","title":" ","body":"B"}]})"},
    };
    for (const auto& [name, body] : unusable) {
        SCOPED_TRACE(name);
        w.server.setPosters("en", body);
        EXPECT_FALSE(fetched());
    }
    w.server.hook("intro/posters", {.status = 500, .body = posterDocument(9, "en", 2)});
    EXPECT_FALSE(fetched()) << "a failed request";
}

// The first-run question stands over the window until it is answered; the answer is the choice.
TEST(OnlineScenario, theFirstRunQuestionIsAnsweredOnce)
{
    OnlineWindow w(true);
    VeltraneUI::OnlineNoticeSheet* notice = w.online().notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    // CN asks for an explicit yes: the question offers to turn the service on, "Not now" keeps it off.
    EXPECT_EQ(notice->offButton()->text(), "Not now");
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_TRUE(notice->isVisible());
    QTest::mouseClick(notice->offButton(), Qt::LeftButton);
    EXPECT_EQ(w.root().settings().onlineService(), VeltraneUI::OnlineServiceChoice::off);
    EXPECT_EQ(w.online().notice(), nullptr);
    w.settle();
    EXPECT_TRUE(w.server.log().empty());
}

// The inbox asks the service each time it comes on screen, with no press of Refresh.
TEST(OnlineScenario, theInboxRefreshesEachTimeItIsShown)
{
    OnlineWindow w;
    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    w.settle();
    // Past the inbox's own interval, so only a forced refresh asks again.
    for (std::int64_t id = 1; id <= 5; ++id)
        w.server.addMessage({.id = id, .nid = 100 + id, .type = "service", .title = "Message " + std::to_string(id),
                             .at = "2026-12-26T08:00:0" + std::to_string(id) + "Z"});
    w.openMoreRow("row-inbox");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* list = w.shown<VeltraneUI::InboxPage>();
        return list && list->rows().size() == 5;
    }, VeltraneTesting::answerLimitMs));
    const std::size_t asked = w.server.log("notifications/inbox").size();
    w.settle();
    EXPECT_EQ(w.server.log("notifications/inbox").size(), asked) << "rebuilding the shown page is no new showing";

    w.server.addMessage({.id = 6, .nid = 106, .type = "service", .title = "Message 6", .at = "2026-12-26T09:00:00Z"});
    w.openMoreRow("row-onlineService");
    w.openMoreRow("row-inbox");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* list = w.shown<VeltraneUI::InboxPage>();
        return list && list->rows().size() == 6;
    }, VeltraneTesting::answerLimitMs));
}

// The online pages on screen take what the service brings in place: the switch turned on shows the
// device code on the same page, a copied code stays copied through an inbox refresh, and the inbox
// lists a new message without being replaced.
TEST(OnlineScenario, theOnlinePagesTakeTheServicesChangesInPlace)
{
    OnlineWindow w;
    w.settle();
    w.openMoreRow("row-onlineService");
    const QPointer<VeltraneUI::OnlineServicePage> page = w.shown<VeltraneUI::OnlineServicePage>();
    ASSERT_FALSE(page.isNull());
    QTest::mouseClick(page->toggle(), Qt::LeftButton, {}, QPoint(6, page->toggle()->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.root().settings().onlineService() == VeltraneUI::OnlineServiceChoice::on; }, VeltraneTesting::answerLimitMs));
    w.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto* code = page ? page->findChild<QLabel*>("deviceCode") : nullptr;
        return code && code->text() == "VT-1001";
    }, VeltraneTesting::answerLimitMs)) << "the code shows on the page the user switched on";
    EXPECT_EQ(w.shown<VeltraneUI::OnlineServicePage>(), page.data());
    ASSERT_NE(page->copyButton(), nullptr);
    QTest::mouseClick(page->copyButton(), Qt::LeftButton);
    EXPECT_EQ(page->copyButton()->text(), "Copied");
    w.server.addMessage({.id = 7, .nid = 107, .type = "service", .title = "Welcome", .at = "2026-12-26T08:00:00Z"});
    w.online().refreshInbox(true);
    w.settle();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(w.shown<VeltraneUI::OnlineServicePage>(), page.data());
    EXPECT_EQ(page->copyButton()->text(), "Copied");

    w.openMoreRow("row-inbox");
    const QPointer<VeltraneUI::InboxPage> inbox = w.shown<VeltraneUI::InboxPage>();
    ASSERT_FALSE(inbox.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox && inbox->rows().size() == 1; }, VeltraneTesting::answerLimitMs));
    w.server.addMessage({.id = 8, .nid = 108, .type = "service", .title = "Second", .at = "2026-12-26T09:00:00Z"});
    QTest::mouseClick(inbox->findChild<QAbstractButton*>("refreshInbox"), Qt::LeftButton);
    w.settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox && inbox->rows().size() == 2; }, VeltraneTesting::answerLimitMs))
        << "the same inbox lists the new message";
    EXPECT_EQ(w.shown<VeltraneUI::InboxPage>(), inbox.data());
}

// A new message arrives while the user reads down the inbox: the message at the top of the view stays
// where it was, on the same page.
TEST(OnlineScenario, theInboxKeepsTheMessageOnScreenWhenANewOneArrives)
{
    OnlineWindow w;
    w.root().settings().setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    w.settle();
    for (std::int64_t id = 1; id <= 30; ++id)
        w.server.addMessage({.id = id, .nid = 100 + id, .type = "service", .title = "Message " + std::to_string(id),
                             .at = "2026-12-26T08:" + std::string(id < 10 ? "0" : "") + std::to_string(id) + ":00Z"});
    w.openMoreRow("row-inbox");
    const QPointer<VeltraneUI::InboxPage> inbox = w.shown<VeltraneUI::InboxPage>();
    ASSERT_FALSE(inbox.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox && inbox->rows().size() == 30; }, VeltraneTesting::answerLimitMs));
    w.settle();
    // Message 15 (the 16th row, newest first) a little below the top of the view.
    const auto rowTop = [&](std::size_t index) {
        const QWidget* row = inbox->rows()[index];
        const QScrollArea* shown = nullptr;
        for (const QWidget* parent = row->parentWidget(); parent && !shown; parent = parent->parentWidget())
            shown = qobject_cast<const QScrollArea*>(parent);
        return shown ? row->mapTo(shown->viewport(), QPoint(0, 0)).y() : -1;
    };
    QScrollArea* list = nullptr;
    for (QWidget* parent = inbox->rows()[15]->parentWidget(); parent && !list; parent = parent->parentWidget())
        list = qobject_cast<QScrollArea*>(parent);
    ASSERT_NE(list, nullptr);
    list->verticalScrollBar()->setValue(inbox->rows()[15]->mapTo(list->widget(), QPoint(0, 0)).y() - 29);
    QApplication::processEvents();
    ASSERT_EQ(rowTop(15), 29);

    w.server.addMessage({.id = 31, .nid = 131, .type = "service", .title = "Message 31", .at = "2026-12-26T09:00:00Z"});
    QTest::mouseClick(inbox->findChild<QAbstractButton*>("refreshInbox"), Qt::LeftButton);
    w.settle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return inbox && inbox->rows().size() == 31 && inbox->rows().back()->y() > 0 && rowTop(16) == 29; },
        VeltraneTesting::answerLimitMs))
        << "message 15 is now at " << (inbox && inbox->rows().size() == 31 ? rowTop(16) : -1);
    EXPECT_EQ(w.shown<VeltraneUI::InboxPage>(), inbox.data());
}

// "Not now" on a desktop without a keyring: nothing was registered, so no deletion is owed and the
// keyring is not asked.
TEST(OnlineScenario, notNowWithoutAKeyringOwesNoDeletion)
{
    OnlineWindow w(true, false);
    VeltraneUI::OnlineNoticeSheet* notice = w.online().notice();
    ASSERT_NE(notice, nullptr);
    QTest::mouseClick(notice->offButton(), Qt::LeftButton);
    w.settle();
    EXPECT_FALSE(w.online().service().hasPendingDeletion());
    EXPECT_FALSE(w.online().service().credentialsUnavailable()) << "the keyring was asked";
    w.openMoreRow("row-onlineService");
    auto* page = w.shown<VeltraneUI::OnlineServicePage>();
    ASSERT_NE(page, nullptr);
    const auto* footer = page->findChild<QLabel*>(QStringLiteral("footer"));
    ASSERT_NE(footer, nullptr);
    const std::string_view owed = VeltraneUI::OnlineStrings::pendingDeletion(w.root().settings().language());
    EXPECT_NE(footer->text().toStdString(), std::string(owed));
    EXPECT_TRUE(w.server.log().empty());
}

} // namespace
