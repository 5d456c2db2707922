#include "TodayViews/TodayView.h"

#include "Holidays/HolidayCalendar.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/ThemeColors.h"
#include "Today/NowMarksTimer.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VeltraneUI::Appearance;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::PresentationPolicy;
using VeltraneUI::Region;
using VeltraneUI::TodayScreen;
using VeltraneUI::TodayView;

std::shared_ptr<const CalendarCore::TimeZone> viewZone()
{
    static const auto zone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600);
    return zone;
}

PresentationPolicy viewPolicy(Language language, Region region)
{
    return PresentationPolicy({.language = language, .productRegion = region, .timeZone = viewZone()});
}

std::int64_t viewNoon(const CivilDate& date)
{
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + 4 * 3600;
}

TodayScreen::Inputs viewInputs(const CivilDate& date, const PresentationPolicy& policy)
{
    const auto day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    TodayScreen::Inputs inputs{
        .presentation = VeltraneUI::AlmanacDayPresenter::present(day, policy, VeltraneUI::AppPreferences{}),
        .policy = policy,
        .now = viewNoon(date),
        .offers = {.previousDay = true, .nextDay = true, .today = true, .openAgendaItem = true, .reportError = true,
                   .moonPhases = true, .multiCity = true, .useCurrentLocation = true, .pickCity = true},
    };
    inputs.countdowns = {{.title = "Spring trip", .date = {2026, 3, 20}, .days = 15},
                         {.title = "清明", .date = {2026, 4, 5}, .days = 31}};
    inputs.agenda = {
        {.id = "e-1", .title = "Dentist", .detail = "14:30",
         .kind = {VeltraneUI::DayAgendaItem::Kind::Case::event, QUuid::createUuid()}},
        {.id = "s-1", .title = "Team call with a very long title that must stay on one line", .detail = "09:00",
         .kind = {VeltraneUI::DayAgendaItem::Kind::Case::systemEvent, {}}},
    };
    return inputs;
}

// A today screen on its own page over a fixed clock.
struct ShownToday {
    std::int64_t clock;
    VeltraneUI::PageContext context;
    VeltraneUI::NowMarksTimer now;
    VeltraneUI::PageView page;
    TodayView* view;

    ShownToday(Language language, Region region, TodayScreen::Inputs inputs, Appearance appearance = Appearance::light)
        : clock(inputs.now), context(viewPolicy(language, region)), now(viewZone(), [this] { return clock; }),
          page(context), view(new TodayView(context, now, std::move(inputs), &page))
    {
        context.setAppearanceChoice(appearance);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        page.resize(460, 900);
        page.show();
    }
    ShownToday(Language language, Region region, Appearance appearance = Appearance::light)
        : ShownToday(language, region, viewInputs({2026, 3, 5}, viewPolicy(language, region)), appearance)
    {
    }

    std::vector<QString> sectionNames() const
    {
        std::vector<QString> names;
        QLayout* layout = view->widget()->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* widget = layout->itemAt(i)->widget())
                names.push_back(widget->objectName());
        return names;
    }

    // Nested layouts ask for their turn one level at a time; a few rounds settle them all.
    static void settleLayouts()
    {
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }

    // The whole column at the page's width, as one picture.
    bool saveColumn(const QString& name)
    {
        QWidget* column = view->widget();
        // Tall enough for every wrapped line, then cut to the column's content.
        page.resize(460, 6000);
        settleLayouts();
        page.resize(460, column->childrenRect().bottom() + 1 + static_cast<int>(VeltraneUI::Spacing::screen));
        settleLayouts();
        QPixmap picture(page.size());
        picture.fill(context.color(context.theme().paper().value_or(VeltraneUI::DynamicColor(VeltraneUI::DesignTokens::ColorPair{"#FFFFFF", "#1C1C1E"}))));
        page.render(&picture);
        return picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + name);
    }
};

} // namespace

TEST(TodayViewTest, picturesPerRegionAndAppearance)
{
    struct PictureCase {
        std::string_view name;
        Language language;
        Region region;
        QString firstAfterCalendar;
    };
    const PictureCase cases[] = {
        {"japan", Language::ja, Region::japan, QStringLiteral("section-sky")},
        {"mainland", Language::zhHans, Region::mainland, QStringLiteral("section-almanac")},
        {"overseas", Language::en, Region::overseas, QStringLiteral("section-sky")},
    };
    for (const PictureCase& c : cases) {
        for (const Appearance appearance : VeltraneUI::allAppearances) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(VeltraneUI::rawValue(appearance)));
            ShownToday shown(c.language, c.region, appearance);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
            const std::vector<QString> names = shown.sectionNames();
            const auto calendar = std::find(names.begin(), names.end(), QStringLiteral("section-calendar"));
            ASSERT_NE(calendar, names.end());
            ASSERT_NE(calendar + 1, names.end());
            EXPECT_EQ(*(calendar + 1), c.firstAfterCalendar);
            EXPECT_EQ(names[1], QStringLiteral("section-countdown"));
            EXPECT_TRUE(shown.saveColumn(QStringLiteral("Today-%1-%2.png")
                                             .arg(QLatin1String(c.name.data(), static_cast<int>(c.name.size())),
                                                  QLatin1String(VeltraneUI::rawValue(appearance).data()))));
        }
    }
}

// The day pane beside the calendar is about 280 points wide in the smallest window (860 x 600) and
// about 960 in a large one (1600 x 1000). Nothing reaches past its right edge: rows wrap instead.
TEST(TodayViewTest, neverWiderThanItsPane)
{
    struct PaneWidthCase {
        const char* name;
        int width;
        int height;
        Language language;
    };
    const PaneWidthCase cases[] = {
        {"small-en", 280, 560, Language::en},
        {"small-zhHans", 280, 560, Language::zhHans},
        {"large-en", 960, 940, Language::en},
        {"large-zhHans", 960, 940, Language::zhHans},
    };
    const CivilDate holiday{2026, 10, 8};   // a day off with its note, and the 四废 chip
    const VeltraneUI::HolidayCalendar holidays(VeltraneUI::HolidayData::bundled());
    for (const PaneWidthCase& c : cases) {
        for (const Appearance appearance : VeltraneUI::allAppearances) {
            SCOPED_TRACE(std::string(c.name) + " " + std::string(VeltraneUI::rawValue(appearance)));
            const PresentationPolicy policy = viewPolicy(c.language, Region::mainland);
            TodayScreen::Inputs inputs = viewInputs(holiday, policy);
            inputs.holidays = &holidays;
            ShownToday shown(c.language, Region::mainland, std::move(inputs), appearance);
            shown.page.resize(c.width, c.height);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
            ShownToday::settleLayouts();
            const QWidget* viewport = shown.view->viewport();
            EXPECT_LE(shown.view->widget()->width(), viewport->width());
            for (const QWidget* child : shown.view->widget()->findChildren<QWidget*>()) {
                if (!child->isVisibleTo(shown.view->widget()) || child->width() == 0)
                    continue;
                const int right = child->mapTo(viewport, QPoint(child->width(), 0)).x();
                EXPECT_LE(right, viewport->width() + 1) << child->objectName().toStdString() << " "
                                                         << child->metaObject()->className();
            }
            // A title longer than its line ends in "…" and keeps the whole text for its tooltip.
            const QString longTitle = QStringLiteral("Team call with a very long title that must stay on one line");
            const auto titles = shown.view->findChildren<QLabel*>();
            const auto shownTitle = std::ranges::find(titles, longTitle, &QLabel::toolTip);
            ASSERT_NE(shownTitle, titles.end());
            EXPECT_EQ((*shownTitle)->text().endsWith(QChar(0x2026)), c.width < 600) << (*shownTitle)->text().toStdString();
            EXPECT_LE((*shownTitle)->sizeHint().width(), (*shownTitle)->width() + 2);
            const QString look = QStringLiteral("%1-%2").arg(QLatin1String(c.name),
                                                            QLatin1String(VeltraneUI::rawValue(appearance).data()));
            EXPECT_TRUE(shown.page.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/TodayPane-%1.png").arg(look)));
            QPixmap column(shown.view->widget()->size());
            column.fill(shown.context.palette().color(QPalette::Window));
            shown.view->widget()->render(&column);
            EXPECT_TRUE(column.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/TodayPane-%1-column.png").arg(look)));
        }
    }
}

// The text grows after the screen is built (the user picks the largest text): every label still has
// the room its text needs, wrapped labels their lines, and nothing reaches past the pane.
TEST(TodayViewTest, keepsEveryTextWholeWhenTheTextGrows)
{
    for (const int width : {360, 480}) {
        SCOPED_TRACE(width);
        // The widest date title, "September 30".
        TodayScreen::Inputs inputs = viewInputs({2026, 9, 30}, viewPolicy(Language::en, Region::taiwan));
        inputs.sun.access = VeltraneUI::LocationAccess::State::denied;   // "Pick a city" and "Open Settings"
        ShownToday shown(Language::en, Region::taiwan, std::move(inputs));
        shown.page.resize(width, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
        ShownToday::settleLayouts();
        shown.context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
        ShownToday::settleLayouts();
        const QWidget* column = shown.view->widget();
        EXPECT_LE(column->width(), shown.view->viewport()->width());
        for (const QLabel* label : column->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(column) || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const std::string name = label->text().toStdString();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1) << name << " is cut below";
            } else if (!label->text().endsWith(QChar(0x2026))) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width() + 1)
                    << name << " is cut on the right";
            }
            const int right = label->mapTo(shown.view->viewport(), QPoint(label->width(), 0)).x();
            EXPECT_LE(right, shown.view->viewport()->width() + 1) << name;
        }
    }
}

TEST(TodayViewTest, controlsAskTheOwner)
{
    ShownToday shown(Language::en, Region::taiwan);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    QSignalSpy report(shown.view, &TodayView::reportRequested);
    QSignalSpy agenda(shown.view, &TodayView::agendaItemRequested);
    QSignalSpy pick(shown.view, &TodayView::pickCityRequested);
    QSignalSpy next(shown.view, &TodayView::nextDayRequested);
    shown.view->findChild<QPushButton*>("report")->click();
    shown.view->findChild<QPushButton*>("agenda-e-1")->click();
    shown.view->findChild<QPushButton*>("pickCity")->click();
    shown.view->findChild<QAbstractButton*>("next")->click();
    EXPECT_EQ(report.count(), 1);
    ASSERT_EQ(agenda.count(), 1);
    EXPECT_EQ(agenda.front().front().value<VeltraneUI::DayAgendaItem>().id, "e-1");
    EXPECT_EQ(pick.count(), 1);
    EXPECT_EQ(next.count(), 1);
    // A system-calendar event is no button.
    EXPECT_EQ(shown.view->findChild<QPushButton*>("agenda-s-1"), nullptr);
    EXPECT_NE(shown.view->findChild<QWidget*>("agenda-s-1"), nullptr);
    auto* menu = shown.view->findChild<QMenu*>("shareMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Save image..."));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Copy image"));
    EXPECT_EQ(shown.view->findChild<QPushButton*>("share")->toolTip(), QStringLiteral("March 5"));
    QApplication::clipboard()->clear();
    menu->actions()[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().width(), 1080);
}

TEST(TodayViewTest, polarNightShowsOnlyItsLine)
{
    TodayScreen::Inputs inputs = viewInputs({2026, 12, 21}, viewPolicy(Language::en, Region::overseas));
    inputs.sun.city = VeltraneUI::City{"tromso", 69.649, 18.956, "Europe/Oslo"};
    ShownToday shown(Language::en, Region::overseas, std::move(inputs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    QWidget* sun = shown.view->findChild<QWidget*>("sunCard");
    ASSERT_NE(sun, nullptr);
    auto* line = sun->findChild<QLabel*>("polarLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Sun never rises"));
    EXPECT_EQ(sun->findChild<QWidget*>("place"), nullptr);
    EXPECT_EQ(sun->findChild<QWidget*>("riseSet"), nullptr);
    EXPECT_EQ(sun->findChild<QWidget*>("daylight"), nullptr);
}

// A day with hundreds of occurrences lists the first lines and a count of the rest, not a line each;
// the count opens the day's whole list where the owner offers it.
TEST(TodayViewTest, aBusyDayListsItsFirstLinesAndCountsTheRest)
{
    TodayScreen::Inputs inputs = viewInputs({2026, 3, 5}, viewPolicy(Language::en, Region::overseas));
    inputs.offers.openAgendaList = true;
    inputs.agenda.clear();
    for (int i = 0; i < 600; ++i)
        inputs.agenda.push_back({.id = "e-" + std::to_string(i), .title = "Standup " + std::to_string(i), .detail = "09:00",
                                 .kind = {VeltraneUI::DayAgendaItem::Kind::Case::event, QUuid::createUuid()}});
    ShownToday shown(Language::en, Region::overseas, std::move(inputs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    QWidget* agenda = shown.view->findChild<QWidget*>("section-agenda");
    ASSERT_NE(agenda, nullptr);
    int lines = 0;
    for (const QPushButton* button : agenda->findChildren<QPushButton*>())
        lines += button->objectName().startsWith(QLatin1String("agenda-")) ? 1 : 0;
    EXPECT_EQ(lines, static_cast<int>(TodayScreen::agendaLimit));
    EXPECT_NE(agenda->findChild<QPushButton*>("agenda-e-11"), nullptr);
    EXPECT_EQ(agenda->findChild<QPushButton*>("agenda-e-12"), nullptr);
    auto* more = agenda->findChild<QLabel*>("agendaMore");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("and 588 more"));
    EXPECT_TRUE(shown.saveColumn(QStringLiteral("TodayPane-busyDay.png")));

    auto* openList = agenda->findChild<QPushButton*>("openAgendaList");
    ASSERT_NE(openList, nullptr) << "the count opens nothing";
    EXPECT_TRUE(openList->isVisible());
    EXPECT_EQ(openList->accessibleName(), QStringLiteral("and 588 more"));
    QSignalSpy asked(shown.view, &VeltraneUI::TodayView::agendaListRequested);
    QTest::mouseClick(openList, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);

    // Not offered: the count is plain text.
    TodayScreen::Inputs plain = shown.view->inputs();
    plain.offers.openAgendaList = false;
    shown.view->setInputs(std::move(plain));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown.view->findChild<QPushButton*>("openAgendaList"), nullptr);
    more = shown.view->findChild<QLabel*>("agendaMore");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), QStringLiteral("and 588 more"));
}

// Another day keeps the sections that look the same and builds the ones that differ.
TEST(TodayViewTest, anotherDayKeepsTheSectionsThatStayTheSame)
{
    ShownToday shown(Language::en, Region::taiwan);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.page));
    QWidget* const disclaimer = shown.view->findChild<QWidget*>("section-disclaimer");
    QWidget* const header = shown.view->findChild<QWidget*>("section-header");
    ASSERT_NE(disclaimer, nullptr);
    ASSERT_NE(header, nullptr);
    const QString shareTip = shown.view->findChild<QPushButton*>("share")->toolTip();
    shown.view->setInputs(viewInputs({2026, 3, 9}, viewPolicy(Language::en, Region::taiwan)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown.view->findChild<QWidget*>("section-disclaimer"), disclaimer);
    EXPECT_EQ(shown.view->findChildren<QWidget*>("section-header").size(), 1);
    EXPECT_EQ(shown.view->screen().header.title, TodayScreen::make(shown.view->inputs()).header.title);
    EXPECT_NE(shown.view->findChild<QPushButton*>("share")->toolTip(), shareTip) << "the share button names the new day";
    EXPECT_EQ(shown.sectionNames().front(), QStringLiteral("section-header"));
}

namespace {

enum class PaneAgenda { none, pair, pairSwapped, busy };

std::vector<VeltraneUI::DayAgendaItem> paneAgenda(PaneAgenda agenda)
{
    using Case = VeltraneUI::DayAgendaItem::Kind::Case;
    const VeltraneUI::DayAgendaItem event{.id = "e-7", .title = "Dentist", .detail = "14:30",
                                          .kind = {Case::event, QUuid(QStringLiteral("{6f1d2c3a-0000-4000-8000-000000000007}"))}};
    const VeltraneUI::DayAgendaItem system{.id = "s-2", .title = "Team call", .detail = "09:00", .kind = {Case::systemEvent, {}}};
    switch (agenda) {
    case PaneAgenda::none: return {};
    case PaneAgenda::pair: return {event, system};
    case PaneAgenda::pairSwapped: return {system, event, system};
    case PaneAgenda::busy: {
        std::vector<VeltraneUI::DayAgendaItem> lines;
        for (int i = 0; i < 40; ++i)
            lines.push_back({.id = "e-" + std::to_string(i), .title = "Standup " + std::to_string(i), .detail = "09:00",
                             .kind = {i % 5 == 0 ? Case::systemEvent : Case::event, {}}});
        return lines;
    }
    }
    return {};
}

// What the pane shows, top to bottom: each visible label's text and accessible name, and where it sits.
std::vector<std::string> paneLabels(const TodayView& view)
{
    struct Shown {
        QRect at;
        std::string text;
    };
    std::vector<Shown> shown;
    const QWidget* column = view.widget();
    for (const QLabel* label : column->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(column))
            continue;
        const QRect at(label->mapTo(column, QPoint(0, 0)), label->size());
        shown.push_back({at, (label->text() + QStringLiteral(" | ") + label->accessibleName() + QStringLiteral(" | ")
                              + label->toolTip() + QStringLiteral(" @ %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()))
                                 .toStdString()});
    }
    for (const QPushButton* button : column->findChildren<QPushButton*>())
        if (button->isVisibleTo(column) && !button->objectName().isEmpty())
            shown.push_back({QRect(button->mapTo(column, QPoint(0, 0)), button->size()), "button " + button->objectName().toStdString()});
    std::ranges::stable_sort(shown, [](const Shown& a, const Shown& b) {
        return std::pair(a.at.y(), a.at.x()) < std::pair(b.at.y(), b.at.x());
    });
    std::vector<std::string> texts;
    for (const Shown& entry : shown)
        texts.push_back(entry.text);
    return texts;
}

} // namespace

// A pane paged from one day to another shows what a pane built for the second day shows, whichever
// sections the two days have.
TEST(TodayViewTest, aPaneShownForAnotherDayEqualsOneBuiltForIt)
{
    struct PaneDay {
        CivilDate date;
        PaneAgenda agenda;
        bool holidays;
    };
    struct PagingCase {
        const char* name;
        PaneDay from;
        PaneDay to;
    };
    const CivilDate holiday{2026, 10, 8}, term{2026, 3, 5}, plain{2026, 3, 9};
    const PagingCase cases[] = {
        {"holiday to none", {holiday, PaneAgenda::pair, true}, {plain, PaneAgenda::pair, true}},
        {"none to holiday", {plain, PaneAgenda::none, true}, {holiday, PaneAgenda::busy, true}},
        {"events to none", {plain, PaneAgenda::busy, false}, {CivilDate{2026, 3, 10}, PaneAgenda::none, false}},
        {"none to events", {term, PaneAgenda::none, false}, {plain, PaneAgenda::pair, false}},
        {"rows change kind", {plain, PaneAgenda::pair, false}, {term, PaneAgenda::pairSwapped, false}},
        {"busy to fewer", {term, PaneAgenda::busy, false}, {plain, PaneAgenda::pairSwapped, false}},
        {"term to none", {term, PaneAgenda::pair, false}, {plain, PaneAgenda::pair, false}},
        {"none to term", {plain, PaneAgenda::pair, false}, {term, PaneAgenda::pair, false}},
    };
    const VeltraneUI::HolidayCalendar holidays(VeltraneUI::HolidayData::bundled());
    const PresentationPolicy policy = viewPolicy(Language::en, Region::mainland);
    // The clock stays on the first day, as the wall clock does while the user pages.
    const auto inputsFor = [&](const PaneDay& day, const CivilDate& today) {
        TodayScreen::Inputs inputs = viewInputs(day.date, policy);
        inputs.now = viewNoon(today);
        inputs.agenda = paneAgenda(day.agenda);
        inputs.holidays = day.holidays ? &holidays : nullptr;
        return inputs;
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShownToday paged(Language::en, Region::mainland, inputsFor(c.from, c.from.date));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&paged.page));
        ShownToday::settleLayouts();
        paged.view->setInputs(inputsFor(c.to, c.from.date));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShownToday::settleLayouts();
        ShownToday fresh(Language::en, Region::mainland, inputsFor(c.to, c.from.date));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh.page));
        ShownToday::settleLayouts();
        EXPECT_EQ(paged.sectionNames(), fresh.sectionNames());
        const std::vector<std::string> shown = paneLabels(*paged.view);
        EXPECT_GT(shown.size(), 10u);
        const std::vector<std::string> built = paneLabels(*fresh.view);
        EXPECT_EQ(shown.size(), built.size());
        for (std::size_t i = 0; i < std::min(shown.size(), built.size()); ++i)
            EXPECT_EQ(shown[i], built[i]) << "label " << i;
    }
}

// The small dates of the next moon phases are secondary text that still stands at 4.5:1 on the page,
// in either look.
TEST(TodayViewTest, moonPhaseDatesStandOnThePage)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        ShownToday shown(Language::en, Region::overseas, appearance);
        const auto rows = shown.view->findChildren<QWidget*>(QStringLiteral("phaseRow"));
        ASSERT_FALSE(rows.isEmpty());
        for (const QWidget* row : rows) {
            const auto labels = row->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), 2);
            const QLabel* date = labels.at(1);
            const QColor ink = date->palette().color(QPalette::WindowText);
            EXPECT_EQ(ink.alpha(), 255);
            const QColor page = shown.page.palette().color(QPalette::Window);
            EXPECT_GE(VeltraneUI::ThemeColors::contrast(ink, page), 4.5) << date->text().toStdString();
        }
    }
}
