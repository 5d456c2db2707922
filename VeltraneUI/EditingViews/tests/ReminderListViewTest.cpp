#include "EditingViews/ReminderListView.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "support/EditingPictures.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VeltraneUI::Language;
using VeltraneUI::ReminderListView;
using ListRow = VeltraneUI::ReminderListModel::Row;
using ListGroup = VeltraneUI::ReminderListModel::Group;

namespace {

QUuid listViewID(int n)
{
    return QUuid(static_cast<uint>(n), 0x1234, 0x5678, 1, 2, 3, 4, 5, 6, 7, 8);
}

ListRow listViewRow(int n, ListGroup group, std::string title)
{
    ListRow row;
    row.id = listViewID(n);
    row.title = std::move(title);
    row.group = group;
    row.next = VeltraneUI::CivilDate{2026, 4, 21};
    row.leadDays = 1;
    return row;
}

std::vector<ListRow> listViewRows(Language language)
{
    const bool en = language == Language::en;
    ListRow grandma = listViewRow(1, ListGroup::lunarRecurring, en ? "Grandma's birthday" : "外婆生日");
    grandma.lunarPhrase = en ? "Lunar leap month 6, day 30" : "農曆閏六月三十";
    grandma.leapNote = en ? "No leap month: use the same day of the normal month" : "閏月落法：落在非閏月的同日";
    grandma.shortMonthNote = en ? "29-day month: use the last day of the month" : "小月落法：落在該月最後一日";
    grandma.isSilent = true;
    ListRow festival = listViewRow(2, ListGroup::lunarRecurring, en ? "Ancestors" : "祭祖");
    festival.lunarPhrase = en ? "Lunar month 7, day 15" : "農曆七月十五";
    festival.isPaused = true;
    festival.wasTrimmed = true;
    ListRow trip = listViewRow(3, ListGroup::dated, en ? "Trip to Kyoto" : "京都之旅");
    trip.gregorianPhrase = en ? "1 May 2026" : "2026 年 5 月 1 日";
    trip.next = VeltraneUI::CivilDate{2026, 5, 1};
    trip.wasTrimmed = true;
    ListRow passed = listViewRow(4, ListGroup::dated, en ? "Exam" : "考試");
    passed.gregorianPhrase = en ? "1 Jan 2026" : "2026 年 1 月 1 日";
    passed.next.reset();
    passed.exhaustedNote = en ? "Target date has passed (2026-01-01)" : "目標日已過（2026-01-01）";
    return {grandma, trip, festival, passed};
}

struct ListLog {
    int adds = 0;
    std::vector<QUuid> selected;
    std::vector<QUuid> deleted;
    int settings = 0;
};

ReminderListView::Actions listActions(ListLog& log)
{
    return {.onAdd = [&log] { ++log.adds; },
            .onSelect = [&log](const QUuid& id) { log.selected.push_back(id); },
            .onDelete = [&log](const QUuid& id) { log.deleted.push_back(id); },
            .onOpenSettings = [&log] { ++log.settings; }};
}

QWidget* listRowWidget(const ReminderListView& view, int n)
{
    return view.findChild<QWidget*>(QStringLiteral("row-") + listViewID(n).toString(QUuid::WithoutBraces));
}

std::vector<QString> sectionTitles(const ReminderListView& view)
{
    std::vector<QString> titles;
    for (auto* label : view.findChildren<VeltraneUI::RoleLabelView*>("sectionTitle"))
        titles.push_back(label->text());
    return titles;
}

} // namespace

TEST(ReminderListView, chosenContent)
{
    struct ListContentCase {
        const char* name;
        ReminderListView::Content content;
        std::vector<QString> sections;
        bool showsFailure;
        bool showsEmpty;
        bool showsBanner;
        bool addEnabled;
    };
    std::vector<ListRow> datedOnly = listViewRows(Language::en);
    std::erase_if(datedOnly, [](const ListRow& row) { return row.group == ListGroup::lunarRecurring; });
    std::vector<ListRow> lunarOnly = listViewRows(Language::en);
    std::erase_if(lunarOnly, [](const ListRow& row) { return row.group == ListGroup::dated; });
    const std::vector<ListContentCase> cases{
        {"both groups with the banner", {.rows = listViewRows(Language::en), .didTrim = true},
         {"Lunar recurring", "Birthdays · anniversaries · countdowns"}, false, false, true, true},
        {"dated only", {.rows = datedOnly}, {"Birthdays · anniversaries · countdowns"}, false, false, false, true},
        {"lunar only", {.rows = lunarOnly}, {"Lunar recurring"}, false, false, false, true},
        {"load failure hides the rows", {.rows = listViewRows(Language::en), .didTrim = true, .loadFailed = true}, {},
         true, false, false, false},
        {"empty without a banner", {.rows = {}, .didTrim = true}, {}, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
        ListLog log;
        ReminderListView view(context, c.content, listActions(log));
        view.show();
        EXPECT_EQ(view.windowTitle(), "Reminders");
        EXPECT_EQ(sectionTitles(view), c.sections);
        EXPECT_EQ(view.findChild<QLabel*>("loadFailed") != nullptr, c.showsFailure);
        EXPECT_EQ(view.findChild<QWidget*>("emptyState") != nullptr, c.showsEmpty);
        EXPECT_EQ(view.findChild<QWidget*>("queuedBanner") != nullptr, c.showsBanner);
        EXPECT_EQ(view.findChild<QToolButton*>("add")->isEnabled(), c.addEnabled);
    }
}

TEST(ReminderListView, rowsShowTheirLines)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    ListLog log;
    ReminderListView view(context, {.rows = listViewRows(Language::en)}, listActions(log));
    view.show();
    auto* grandma = listRowWidget(view, 1);
    ASSERT_NE(grandma, nullptr);
    EXPECT_EQ(grandma->findChild<QLabel*>("detail")->text(),
              "Lunar leap month 6, day 30 · Next 2026-04-21 · 1 day before");
    EXPECT_EQ(grandma->findChild<QLabel*>("detail")->accessibleName(),
              "Lunar leap month 6, day 30 · Next 2026-04-21 · 1 day before, Notifications off");
    EXPECT_NE(grandma->findChild<QLabel*>("leapNote"), nullptr);
    EXPECT_NE(grandma->findChild<QLabel*>("shortMonthNote"), nullptr);
    EXPECT_NE(grandma->findChild<QToolButton*>("silentBell"), nullptr);
    // Paused: the accent detail, faded, no queued note even when trimmed.
    auto* paused = listRowWidget(view, 2);
    EXPECT_EQ(paused->findChild<QLabel*>("detail")->text(), "Lunar month 7, day 15 · Paused");
    EXPECT_EQ(paused->findChild<QLabel*>("queuedNote"), nullptr);
    EXPECT_NE(paused->graphicsEffect(), nullptr);
    EXPECT_EQ(paused->findChild<QToolButton*>("silentBell"), nullptr);
    auto* trip = listRowWidget(view, 3);
    EXPECT_NE(trip->findChild<QLabel*>("queuedNote"), nullptr);
    EXPECT_EQ(trip->graphicsEffect(), nullptr);
    EXPECT_EQ(listRowWidget(view, 4)->findChild<QLabel*>("detail")->text(),
              "1 Jan 2026 · Target date has passed (2026-01-01)");

    QTest::mouseClick(trip->findChild<QLabel*>("title"), Qt::LeftButton);
    EXPECT_EQ(log.selected, (std::vector<QUuid>{listViewID(3)}));
    QTest::mouseClick(view.findChild<QToolButton*>("add"), Qt::LeftButton);
    EXPECT_EQ(log.adds, 1);
}

TEST(ReminderListView, silentExplanationOpensAndCloses)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    ListLog log;
    ReminderListView view(context, {.rows = listViewRows(Language::en), .notificationsDenied = true}, listActions(log));
    view.show();
    auto* explanation = listRowWidget(view, 1)->findChild<QWidget*>("silentExplanation");
    ASSERT_NE(explanation, nullptr);
    EXPECT_FALSE(explanation->isVisible());
    auto* bell = listRowWidget(view, 1)->findChild<QToolButton*>("silentBell");
    QTest::mouseClick(bell, Qt::LeftButton);
    EXPECT_TRUE(explanation->isVisible());
    EXPECT_EQ(view.silentExplainRow(), listViewID(1));
    QTest::mouseClick(explanation->findChild<QPushButton*>("openSettings"), Qt::LeftButton);
    EXPECT_EQ(log.settings, 1);
    EXPECT_TRUE(log.selected.empty());
    // New content keeps the open explanation.
    view.setContent({.rows = listViewRows(Language::en), .notificationsDenied = true});
    EXPECT_TRUE(listRowWidget(view, 1)->findChild<QWidget*>("silentExplanation")->isVisible());
    QTest::mouseClick(listRowWidget(view, 1)->findChild<QToolButton*>("silentBell"), Qt::LeftButton);
    EXPECT_FALSE(listRowWidget(view, 1)->findChild<QWidget*>("silentExplanation")->isVisible());
    EXPECT_EQ(view.silentExplainRow(), std::nullopt);

    // Notifications denied but no row silent: no bell anywhere.
    std::vector<ListRow> quiet = listViewRows(Language::en);
    for (auto& row : quiet)
        row.isSilent = false;
    view.setContent({.rows = quiet, .notificationsDenied = true});
    EXPECT_EQ(view.findChild<QToolButton*>("silentBell"), nullptr);
}

TEST(ReminderListView, queuedBannerFlipsItsDetail)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    ListLog log;
    ReminderListView view(context, {.rows = listViewRows(Language::en), .didTrim = true}, listActions(log));
    view.show();
    auto* banner = view.findChild<QWidget*>("queuedBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->findChild<QLabel*>("queuedDetail")->isVisible());
    QTest::mouseClick(banner->findChild<QLabel*>("queuedTitle"), Qt::LeftButton);
    EXPECT_TRUE(banner->findChild<QLabel*>("queuedDetail")->isVisible());
    QTest::mouseClick(banner, Qt::LeftButton);
    EXPECT_FALSE(banner->findChild<QLabel*>("queuedDetail")->isVisible());
}

TEST(ReminderListView, deleteGoesThroughTheConfirmation)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    ListLog log;
    ReminderListView view(context, {.rows = listViewRows(Language::en)}, listActions(log));
    view.show();
    QTest::mouseClick(listRowWidget(view, 3)->findChild<QToolButton*>("delete"), Qt::LeftButton);
    EXPECT_TRUE(log.deleted.empty());
    EXPECT_TRUE(log.selected.empty());
    ASSERT_TRUE(view.pendingDelete().has_value());
    auto* confirmation = view.findChild<QMessageBox*>("deleteConfirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->isVisible());
    EXPECT_EQ(confirmation->text(), "Delete \u201CTrip to Kyoto\u201D?");
    EXPECT_EQ(confirmation->informativeText(),
              "This reminder and all of its scheduled notifications will be removed. This cannot be undone.");
    auto* remove = confirmation->findChild<QPushButton*>("confirmDelete");
    auto* cancel = confirmation->findChild<QPushButton*>("cancelDelete");
    ASSERT_NE(remove, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(confirmation->buttonRole(remove), QMessageBox::DestructiveRole);
    EXPECT_EQ(confirmation->buttonRole(cancel), QMessageBox::RejectRole);
    EXPECT_EQ(remove->text(), "Delete");
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(log.deleted.empty());
    EXPECT_FALSE(view.pendingDelete().has_value());

    view.requestDelete(listViewID(1));
    confirmation = view.findChild<QMessageBox*>("deleteConfirmation");
    QTest::mouseClick(confirmation->findChild<QPushButton*>("confirmDelete"), Qt::LeftButton);
    EXPECT_EQ(log.deleted, (std::vector<QUuid>{listViewID(1)}));
    EXPECT_FALSE(view.pendingDelete().has_value());

    // Escape dismisses without deleting.
    view.requestDelete(listViewID(2));
    confirmation = view.findChild<QMessageBox*>("deleteConfirmation");
    QTest::keyClick(confirmation, Qt::Key_Escape);
    EXPECT_EQ(log.deleted.size(), 1U);
    EXPECT_FALSE(view.pendingDelete().has_value());
}

TEST(ReminderListView, pictures)
{
    for (const auto& look : EditingPictures::looks()) {
        SCOPED_TRACE(look.suffix);
        auto context = EditingPictures::context(look);
        ReminderListView full(*context, {.rows = listViewRows(look.language), .didTrim = true, .notificationsDenied = true},
                              {});
        full.toggleSilentExplanation(listViewID(1));
        full.toggleTrimDetail();
        EditingPictures::save(full, "ReminderListView-rows-" + look.suffix);
        ReminderListView empty(*context, {}, {});
        EditingPictures::save(empty, "ReminderListView-empty-" + look.suffix);
        ReminderListView failed(*context, {.rows = listViewRows(look.language), .loadFailed = true}, {});
        EditingPictures::save(failed, "ReminderListView-loadFailed-" + look.suffix);
    }
}
