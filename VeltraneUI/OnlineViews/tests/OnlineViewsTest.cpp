// The online pages built from values: what each state shows, what each control hands back, and
// pictures of each page in Chinese and English, light and dark.
#include "OnlineViews/InboxPage.h"
#include "OnlineViews/RemoteNotificationPage.h"
#include "OnlineViews/OnlineNoticeSheet.h"
#include "OnlineViews/OnlineServicePage.h"

#include "Kit/PageContext.h"
#include "testing/TestWaits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using VeltraneUI::Appearance;
using VeltraneUI::InboxItem;
using VeltraneUI::Language;
using VeltraneUI::OnlineServiceChoice;
using VeltraneUI::PageContext;
using VeltraneUI::PresentationPolicy;

PresentationPolicy onlinePolicy(Language language)
{
    PresentationPolicy::Choices choices;
    choices.language = language;
    return PresentationPolicy(choices);
}

QString labelText(const QWidget& page, const char* name)
{
    const auto* label = page.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

std::vector<InboxItem> sampleItems()
{
    return {{.id = 2, .nid = 20, .type = "update", .title = "新版本 2.1 已发布", .body = "修正了节气提醒在跨年时的时间，并加快了月历的翻页。",
             .link = {}, .at = "2026-12-02T08:00:00Z", .read = false, .test = false},
            {.id = 1, .nid = 10, .type = "service", .title = "Service window on Sunday night, a title long enough to wrap onto two lines",
             .body = "The service will be unreachable for about ten minutes; nothing on this computer is affected.",
             .link = {}, .at = "2026-12-01T08:00:00Z", .read = true, .test = true}};
}

TEST(OnlineServicePage, placeholderFooterAndCodeFollowTheValues)
{
    PageContext context(onlinePolicy(Language::en));
    const VeltraneUI::OnlineServicePage never(context, {.choice = {}, .displayCode = {}, .domain = "veltrane.example"}, {});
    EXPECT_FALSE(never.toggle()->isChecked());
    EXPECT_EQ(labelText(never, "deviceCode"), "Online services are off");
    EXPECT_EQ(never.copyButton(), nullptr);
    EXPECT_TRUE(labelText(never, "footer").contains("veltrane.example"));
    EXPECT_TRUE(labelText(never, "footer").contains("every 20 hours"));

    const VeltraneUI::OnlineServicePage pending(context, {.choice = OnlineServiceChoice::on, .displayCode = {}, .domain = {}}, {});
    EXPECT_EQ(labelText(pending, "deviceCode"), "Assigned the next time you are online");

    const VeltraneUI::OnlineServicePage owed(context, {.choice = OnlineServiceChoice::off, .displayCode = {}, .pendingDeletion = true, .domain = {}},
                                                     {});
    EXPECT_TRUE(labelText(owed, "footer").startsWith("Off. The request to delete"));

    const VeltraneUI::OnlineServicePage locked(
        context, {.choice = OnlineServiceChoice::on, .displayCode = {}, .keyringUnavailable = true, .domain = {}}, {});
    EXPECT_TRUE(labelText(locked, "keyringUnavailable").contains("keyring"));

    std::vector<OnlineServiceChoice> chosen;
    VeltraneUI::OnlineServicePage coded(context, {.choice = OnlineServiceChoice::off, .displayCode = "VT-1001", .domain = {}},
                                        [&](OnlineServiceChoice choice) { chosen.push_back(choice); });
    EXPECT_EQ(labelText(coded, "deviceCode"), "VT-1001");
    ASSERT_NE(coded.copyButton(), nullptr);
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    coded.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "VT-1001");
    EXPECT_EQ(coded.copyButton()->text(), "Copied");
    coded.toggle()->click();
    EXPECT_EQ(chosen, std::vector<OnlineServiceChoice>{OnlineServiceChoice::on});
}

TEST(InboxPage, offEmptyLoadingAndRows)
{
    PageContext context(onlinePolicy(Language::en));
    int opened = 0;
    int refreshed = 0;
    int openedService = 0;
    const VeltraneUI::InboxPage::Actions actions{[&](const InboxItem&) { ++opened; }, [&] { ++refreshed; }, [&] { ++openedService; }};

    VeltraneUI::InboxPage off(context, {.items = sampleItems(), .onlineOn = false}, actions);
    EXPECT_TRUE(off.rows().empty());
    ASSERT_NE(off.findChild<QPushButton*>("openOnlineService"), nullptr);
    EXPECT_EQ(off.findChild<QPushButton*>("refreshInbox"), nullptr);
    off.findChild<QPushButton*>("openOnlineService")->click();
    EXPECT_EQ(openedService, 1);

    const VeltraneUI::InboxPage loading(context, {.items = {}, .onlineOn = true, .loading = true}, actions);
    EXPECT_NE(loading.findChild<QWidget*>("inboxEmpty"), nullptr);
    EXPECT_EQ(loading.findChildren<QLabel*>().size(), 2);   // the page title and the loading line

    VeltraneUI::InboxPage rows(context, {.items = sampleItems(), .onlineOn = true}, actions);
    ASSERT_EQ(rows.rows().size(), 2U);
    EXPECT_EQ(rows.rows()[0]->accessibleDescription(), "Unread");
    EXPECT_EQ(rows.rows()[1]->accessibleDescription(), "");
    EXPECT_NE(rows.rows()[1]->findChild<QLabel*>("testBadge"), nullptr);
    EXPECT_TRUE(rows.rows()[0]->findChild<QLabel*>("title")->font().bold());
    rows.rows()[0]->click();
    rows.findChild<QPushButton*>("refreshInbox")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refreshed, 1);
}

// How far below the top of its list's view a row starts.
int rowTop(const QWidget& row)
{
    for (QWidget* parent = row.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return row.mapTo(area->viewport(), QPoint(0, 0)).y();
    return -1;
}

// New messages arrive above the ones on screen, and a read one goes: the message at the top of the
// view stays where it was, whatever came or went above it.
TEST(InboxPage, theRowsOnScreenStayWhenMessagesComeAndGoAbove)
{
    PageContext context(onlinePolicy(Language::en));
    std::vector<InboxItem> items;
    for (std::int64_t n = 40; n > 0; --n)
        items.push_back({.id = n, .nid = 100 + n, .type = "service", .title = "Message " + std::to_string(n),
                         .body = "Body", .link = {}, .at = "2026-12-01T08:00:00Z", .read = false, .test = false});
    VeltraneUI::InboxPage page(context, {.items = items, .onlineOn = true}, {});
    page.resize(420, 520);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const auto rowOf = [&](std::int64_t nid) -> QWidget* {
        for (std::size_t i = 0; i < items.size() && i < page.rows().size(); ++i)
            if (items[i].nid == nid)
                return page.rows()[i];
        return nullptr;
    };
    QWidget* first = rowOf(125);
    ASSERT_NE(first, nullptr);
    QScrollArea* area = nullptr;
    for (QWidget* parent = first->parentWidget(); parent && !area; parent = parent->parentWidget())
        area = qobject_cast<QScrollArea*>(parent);
    ASSERT_NE(area, nullptr);
    // Message 25 a little below the top of the view, so that rows not laid out yet (all at 0) differ.
    area->verticalScrollBar()->setValue(first->mapTo(area->widget(), QPoint(0, 0)).y() - 37);
    QApplication::processEvents();
    const int top = rowTop(*first);
    ASSERT_EQ(top, 37);

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"two new messages above", [&] {
             items.insert(items.begin(), {.id = 42, .nid = 142, .type = "service", .title = "Message 42", .body = "Body",
                                          .link = {}, .at = "2026-12-03T08:00:00Z", .read = false, .test = false});
             items.insert(items.begin(), {.id = 41, .nid = 141, .type = "service", .title = "Message 41", .body = "Body",
                                          .link = {}, .at = "2026-12-02T08:00:00Z", .read = false, .test = false});
         }},
        {"one read message gone above", [&] { items.erase(items.begin() + 5); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        page.setContent({.items = items, .onlineOn = true});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QWidget* kept = page.rows().size() == items.size() ? rowOf(125) : nullptr;
                return kept && page.rows().back()->y() > 0 && rowTop(*kept) == top;
            },
            VeltraneTesting::answerLimitMs))
            << "message 25 moved to " << (rowOf(125) ? rowTop(*rowOf(125)) : -1) << " from " << top;
    }
}

TEST(InboxMessagePage, showsTheMessageOrWhyNot)
{
    PageContext context(onlinePolicy(Language::en));
    int followed = 0;
    const VeltraneUI::InboxMessagePage message(context, sampleItems()[0], false, true, [&] { ++followed; });
    EXPECT_EQ(labelText(message, "messageTitle"), "新版本 2.1 已发布");
    message.findChild<QPushButton*>("openLink")->click();
    EXPECT_EQ(followed, 1);
    const VeltraneUI::InboxMessagePage noLink(context, sampleItems()[0], false, false, {});
    EXPECT_EQ(noLink.findChild<QPushButton*>("openLink"), nullptr);
    const VeltraneUI::InboxMessagePage gone(context, std::nullopt, false, false, {});
    EXPECT_TRUE(gone.findChildren<QLabel*>().front()->text().startsWith("This message isn"));
    for (const VeltraneUI::InboxMessagePage* page : {&message, &gone})
        EXPECT_EQ(labelText(*page, "pageTitle"), "Inbox");
}

// A test message's badge follows its title in the row, far from the chevron at the row's end.
TEST(InboxPage, theTestBadgeFollowsTheTitle)
{
    PageContext context(onlinePolicy(Language::en));
    std::vector<InboxItem> items = sampleItems();
    items[1].title = "Maintenance";
    VeltraneUI::InboxPage page(context, {.items = items, .onlineOn = true}, {});
    page.resize(700, 500);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_EQ(page.rows().size(), 2U);
    QWidget* row = page.rows()[1];
    const auto* title = row->findChild<QLabel*>("title");
    const auto* badge = row->findChild<QLabel*>("testBadge");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(badge, nullptr);
    const int titleEnd = title->mapTo(row, QPoint(title->width(), 0)).x();
    const int badgeStart = badge->mapTo(row, QPoint(0, 0)).x();
    EXPECT_GE(badgeStart, titleEnd);
    EXPECT_LT(badgeStart - titleEnd, 24) << "right after the title";
    EXPECT_LT(badge->mapTo(row, QPoint(badge->width(), 0)).x(), row->width() / 2);
}

TEST(RemoteNotificationPage, switchesHandTheKeyBack)
{
    PageContext context(onlinePolicy(Language::en));
    const std::vector<VeltraneUI::AppNotifications::TypeRow> rows{{"service", "Service announcements", true, false},
                                                                  {"almanac", "Almanac reminders", false, false}};
    const VeltraneUI::RemoteNotificationPage off(context, false, rows, {}, {});
    EXPECT_TRUE(off.switches().empty());
    EXPECT_NE(off.findChild<QWidget*>("onlineOffNote"), nullptr);

    std::vector<std::pair<std::string, bool>> changes;
    VeltraneUI::RemoteNotificationPage on(context, true, rows, [&](const std::string& key, bool value) { changes.emplace_back(key, value); }, {});
    EXPECT_EQ(labelText(on, "inboxOnly"), "On this computer there is only the inbox; no pushes.");
    on.switches().at("almanac")->click();
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"almanac", true}}));
}

// New values for the page as it stands, in each state it may stand in: the same rows while the
// service stays off leave the note (there are no switches to set), and a turn of the service shows
// what it brings.
TEST(RemoteNotificationPage, takesNewValuesInEveryState)
{
    PageContext context(onlinePolicy(Language::en));
    const std::vector<VeltraneUI::AppNotifications::TypeRow> rows{{"service", "Service announcements", true, false},
                                                                  {"almanac", "Almanac reminders", false, false}};
    std::vector<VeltraneUI::AppNotifications::TypeRow> flipped = rows;
    flipped[1].isOn = true;
    struct Case {
        const char* name;
        bool onlineBefore;
        bool onlineAfter;
        const std::vector<VeltraneUI::AppNotifications::TypeRow>& after;
    };
    const Case cases[] = {
        {"off, same rows", false, false, rows},
        {"off, a value changed", false, false, flipped},
        {"off, then on", false, true, flipped},
        {"on, a value changed", true, true, flipped},
        {"on, then off", true, false, rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeltraneUI::RemoteNotificationPage page(context, c.onlineBefore, rows, {}, {});
        const QCheckBox* almanacBefore = c.onlineBefore ? page.switches().at("almanac") : nullptr;
        page.setContent(c.onlineAfter, c.after);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // a list built again replaces the old one later
        EXPECT_EQ(page.findChild<QWidget*>("onlineOffNote") != nullptr, !c.onlineAfter);
        if (!c.onlineAfter) {
            EXPECT_TRUE(page.switches().empty());
            continue;
        }
        ASSERT_EQ(page.switches().size(), c.after.size());
        EXPECT_EQ(page.switches().at("almanac")->isChecked(), c.after[1].isOn);
        if (almanacBefore)
            EXPECT_EQ(page.switches().at("almanac"), almanacBefore) << "the switch keeps its place";
    }
}

TEST(OnlineNoticeSheet, wordsByTheDefaultAndClosesOnlyThroughItsHost)
{
    PageContext context(onlinePolicy(Language::ja));
    std::vector<OnlineServiceChoice> chosen;
    VeltraneUI::OnlineNoticeSheet sheet(context, true, [&](OnlineServiceChoice choice) { chosen.push_back(choice); });
    sheet.show();
    EXPECT_EQ(sheet.onButton()->text(), "OK");
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet.isVisible());
    sheet.offButton()->click();
    sheet.onButton()->click();
    EXPECT_EQ(chosen, (std::vector<OnlineServiceChoice>{OnlineServiceChoice::off, OnlineServiceChoice::on}));
}

TEST(OnlineViews, picturesInChineseAndEnglishLightAndDark)
{
    const QSize small(860 - 170, 600 - 40);   // the window's smallest size less the sidebar and back bar
    for (const Language language : {Language::zhHans, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(onlinePolicy(language));
            context.setAppearanceChoice(appearance);
            const QString suffix = QStringLiteral("-%1-%2").arg(language == Language::en ? "en" : "zhHans",
                                                                appearance == Appearance::light ? "light" : "dark");
            const auto save = [&](QWidget& page, const char* name, QSize size) {
                page.resize(size);
                page.show();
                QApplication::processEvents();
                EXPECT_TRUE(page.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/Online-%1%2.png").arg(name, suffix)));
            };
            VeltraneUI::OnlineServicePage service(context, {.choice = OnlineServiceChoice::on, .displayCode = "VT-1001", .domain = "veltrane.example"}, {});
            save(service, "ServicePage", small);
            VeltraneUI::OnlineServicePage serviceOff(context, {.choice = OnlineServiceChoice::off, .displayCode = {}, .pendingDeletion = true, .domain = "veltrane.example"}, {});
            save(serviceOff, "ServicePageOff", small);
            VeltraneUI::InboxPage inbox(context, {.items = sampleItems(), .onlineOn = true}, {});
            save(inbox, "Inbox", small);
            VeltraneUI::InboxPage empty(context, {.items = {}, .onlineOn = true}, {});
            save(empty, "InboxEmpty", small);
            VeltraneUI::InboxPage off(context, {.items = {}, .onlineOn = false}, {});
            save(off, "InboxOff", small);
            VeltraneUI::InboxMessagePage message(context, sampleItems()[0], false, true, {});
            save(message, "Message", small);
            VeltraneUI::RemoteNotificationPage settings(context, true,
                                                          {{"service", language == Language::en ? "Service announcements" : "系统公告", true, false},
                                                           {"almanac", language == Language::en ? "Almanac reminders" : "历法提示", false, true}},
                                                          {}, {});
            save(settings, "Notifications", small);
            VeltraneUI::OnlineNoticeSheet notice(context, false, {});
            save(notice, "Notice", QSize(540, 600));
        }
    }
}

} // namespace
