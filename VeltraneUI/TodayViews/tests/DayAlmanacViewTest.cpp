/*
 * Drives `DayAlmanacView` with mouse clicks and an injected clock, and checks what the card shows,
 * which sheet opens and which signal leaves it. Most tests compute a real almanac day, adjust its
 * lists to force a case, and show it through `ShownAlmanac`, which holds the clock, context, timer
 * and view together. The later tests page one card through several days and compare it with a card
 * built fresh for the same day, so that kept widgets cannot show stale content. One test also
 * writes pictures of the card, and one covers the grade pills alone.
 */
#include "TodayViews/DayAlmanacView.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Foundation/AppPreferences.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/QtText.h"
#include "TodayViews/DayHeaderView.h"
#include "TodayViews/GradePillsView.h"
#include "Today/NowMarksTimer.h"
#include "TodayViews/ProvenanceSheet.h"
#include "testing/TestWaits.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DayAlmanacView;
using VeltraneUI::DayPresentation;
using VeltraneUI::Language;
using VeltraneUI::NowMarksTimer;
using VeltraneUI::PageContext;
using VeltraneUI::PresentationPolicy;
using VeltraneUI::Region;

// `hongKongTime` counts from this day and `presentationOf` is called with it, so a test's clock
// and its card agree on the date.
const CivilDate shownDay{2026, 3, 5};

// One shared zone at a fixed 28800 seconds east of UTC, used by the policies and the timers alike,
// so the hour marks do not depend on the zone of the machine that runs the tests.
std::shared_ptr<const CalendarCore::TimeZone> hongKongZone()
{
    static const auto zone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600);
    return zone;
}

// The region changes but the zone does not: Taiwan and overseas policies also run on Hong Kong
// time, so one clock value means the same double-hour in each test.
PresentationPolicy almanacPolicy(Language language, Region region)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = region,
        .spiritNames = VeltraneUI::SpiritNamePolicy::showChinese,
        .timeZone = hongKongZone(),
    });
}

// Takes the almanac's facts for the date and words them under the policy with default preferences.
// Tests that need a certain list length change the returned copy.
DayPresentation presentationOf(const CivilDate& date, const PresentationPolicy& policy)
{
    const auto day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    return VeltraneUI::AlmanacDayPresenter::present(day, policy, VeltraneUI::AppPreferences{});
}

// A local wall time of the shown day in Hong Kong.
std::int64_t hongKongTime(int hour, int minute, int second = 0)
{
    // Wall time minus 8 hours gives UTC: 10:00 becomes 7200 seconds after the day's UTC midnight.
    // An hour before 8 gives a negative part and so falls on the previous UTC day, as it should.
    return (*shownDay.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + (hour - 8) * 3600 + minute * 60 + second;
}

// The card shown at a phone-like width over an injected clock.
struct ShownAlmanac {
    // The order of the members matters. They are initialised from top to bottom, so the clock has
    // its value before the timer's callback can read it, and the context and timer exist before
    // the view that refers to them. Destruction runs in reverse and removes the view first.
    std::int64_t clock;
    PageContext context;
    NowMarksTimer now;
    DayAlmanacView view;

    // The presentation should be made with the same language and region as passed here, since the
    // context gets its own policy from these two. The shorter constructor below does so for the
    // unmodified day.
    ShownAlmanac(Language language, Region region, std::int64_t start, DayPresentation presentation,
                 DayAlmanacView::Options options = {})
        : clock(start),
          context(almanacPolicy(language, region)),
          now(hongKongZone(), [this] { return clock; }),
          view(context, std::move(presentation), now, options)
    {
        view.resize(390, 900);
        view.show();
    }
    ShownAlmanac(Language language, Region region, std::int64_t start)
        : ShownAlmanac(language, region, start, presentationOf(shownDay, almanacPolicy(language, region)))
    {
    }

    QAbstractButton* chip(int index) { return view.findChild<QAbstractButton*>(QStringLiteral("hourChip-%1").arg(index)); }
    // Returns all marked chips, not the first one, so a test also notices two running chips or
    // none. It dereferences chips 0 to 11 and therefore needs a card that shows all twelve hours.
    std::vector<int> currentChips()
    {
        std::vector<int> current;
        for (int i = 0; i < 12; ++i)
            if (chip(i)->property("current").toBool())
                current.push_back(i);
        return current;
    }
};

} // namespace

// Index 7 is the eighth double-hour. The chip's name, the sheet's item and the sheet's heading are
// all compared with the same index of the presentation, so a shift by one between chips and items
// would show.
TEST(DayAlmanacViewTest, eighthChipOpensTheEighthHoursProvenance)
{
    ShownAlmanac shown(Language::zhHant, Region::taiwan, hongKongTime(10, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));
    const DayPresentation& presentation = shown.view.presentation();
    ASSERT_EQ(presentation.hourItems.size(), 12U);
    QAbstractButton* eighth = shown.chip(7);
    ASSERT_NE(eighth, nullptr);
    EXPECT_EQ(eighth->accessibleName(), VeltraneUI::qText(presentation.hours[7].branch + "時 " +
                                                          (presentation.hours[7].auspicious ? "吉" : "凶")));
    // The click is delivered before `mouseClick` returns, so the sheet can be asked for on the
    // next line without waiting.
    QTest::mouseClick(eighth, Qt::LeftButton);
    VeltraneUI::ProvenanceSheet* sheet = shown.view.provenanceSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->item(), presentation.hourItems[7]);
    EXPECT_EQ(sheet->findChild<QLabel*>("heading")->text(), VeltraneUI::qText(presentation.hourItems[7].text));
    EXPECT_EQ(sheet->findChild<QLabel*>("heading")->textFormat(), Qt::PlainText);
    // Closing takes effect through the event loop, hence the wait. `sheet` must not be used after
    // this click, as the view lets go of it.
    QTest::mouseClick(sheet->findChild<QPushButton*>("done"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.view.provenanceSheet() == nullptr; }, VeltraneTesting::answerLimitMs));
}

// Seven items are one more than the folded column shows: six rows and a link at first, seven rows
// once expanded, and no link when only six items remain.
TEST(DayAlmanacViewTest, sevenItemsOfferShowAll)
{
    const PresentationPolicy policy = almanacPolicy(Language::en, Region::hongKong);
    DayPresentation presentation = presentationOf(shownDay, policy);
    // The real list may be shorter or longer than seven; `resize` pads or cuts it, and the loop
    // then gives each entry its own text.
    presentation.auspicious.resize(7, {.text = "Extra"});
    for (std::size_t i = 0; i < presentation.auspicious.size(); ++i)
        presentation.auspicious[i].text = "Activity " + std::to_string(i + 1);
    presentation.inauspicious.resize(1);
    ShownAlmanac shown(Language::en, Region::hongKong, hongKongTime(10, 0), presentation);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));

    // Looks the block up at each call instead of keeping a pointer, because expanding or a new
    // presentation may replace the block and its children.
    const auto block = [&shown] { return shown.view.findChild<QWidget*>("block-yiji"); };
    // `findChildren` also returns hidden buttons, so this counts the rows that exist, not just the
    // visible ones. A result of 6 means that no seventh row was made.
    const auto goodRows = [&block] {
        return block()->findChild<QWidget*>("goodColumn")->findChildren<QAbstractButton*>(QRegularExpression("^item-")).size();
    };
    QPushButton* trailing = block()->findChild<QPushButton*>("trailing");
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->text(), QStringLiteral("Show all \u203A"));
    EXPECT_GE(trailing->height(), 44);
    EXPECT_EQ(goodRows(), 6);
    EXPECT_EQ(block()->findChild<QWidget*>("badColumn")->findChildren<QAbstractButton*>(QRegularExpression("^item-")).size(), 1);

    QTest::mouseClick(trailing, Qt::LeftButton);
    EXPECT_TRUE(shown.view.yiJiExpanded());
    EXPECT_EQ(block()->findChild<QPushButton*>("trailing")->text(), QStringLiteral("Show less \u203A"));
    EXPECT_EQ(goodRows(), 7);

    // With six items there is nothing to expand.
    presentation.auspicious.resize(6);
    // The column had seven rows just before, and a kept column would still hold the seventh as a
    // hidden button. The count of 6 below therefore also shows that the columns were built anew.
    shown.view.setPresentation(presentation);
    EXPECT_EQ(block()->findChild<QPushButton*>("trailing"), nullptr);
    EXPECT_EQ(goodRows(), 6);
}

// Where a tap leads depends on the item: with terms offered, one that has a `termKey` sends
// `termRequested` and opens no sheet, while one without a key opens its provenance.
TEST(DayAlmanacViewTest, activityTapsOpenTheTermOrTheProvenance)
{
    const PresentationPolicy policy = almanacPolicy(Language::en, Region::taiwan);
    DayPresentation presentation = presentationOf(shownDay, policy);
    presentation.auspicious = {{.text = "Marriage", .termKey = "嫁娶"}, {.text = "Plain word"}};
    ShownAlmanac shown(Language::en, Region::taiwan, hongKongTime(10, 0), presentation, {.offersTerms = true});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));
    QSignalSpy terms(&shown.view, &DayAlmanacView::termRequested);
    QWidget* good = shown.view.findChild<QWidget*>("goodColumn");
    QTest::mouseClick(good->findChild<QAbstractButton*>("item-0"), Qt::LeftButton);
    ASSERT_EQ(terms.count(), 1);
    EXPECT_EQ(terms.front().front().toString(), QStringLiteral("嫁娶"));
    EXPECT_EQ(shown.view.provenanceSheet(), nullptr);
    QTest::mouseClick(good->findChild<QAbstractButton*>("item-1"), Qt::LeftButton);
    // Still 1 from the first tap: the second item has no key and must not send the signal.
    EXPECT_EQ(terms.count(), 1);
    ASSERT_NE(shown.view.provenanceSheet(), nullptr);
    EXPECT_EQ(shown.view.provenanceSheet()->item().text, "Plain word");

    // The grade block's link opens the grade item itself; the source line opens the note on sources.
    QTest::mouseClick(shown.view.findChild<QWidget*>("block-grade")->findChild<QPushButton*>("trailing"), Qt::LeftButton);
    EXPECT_EQ(shown.view.provenanceSheet()->item(), presentation.grade);
    QTest::mouseClick(shown.view.findChild<QAbstractButton*>("sourceLine"), Qt::LeftButton);
    ASSERT_NE(shown.view.sourceNoteSheet(), nullptr);
    EXPECT_EQ(shown.view.sourceNoteSheet()->windowModality(), Qt::WindowModal);
}

// The timer waits in real time while the clock value stands still until the test moves it.
// Starting one second before the boundary keeps that wait to about a second.
TEST(DayAlmanacViewTest, boundaryRefreshMovesTheRunningChip)
{
    // 14:59:59 in Hong Kong: the eighth double-hour (13:00-14:59) runs; one second later the ninth.
    ShownAlmanac shown(Language::zhHK, Region::hongKong, hongKongTime(14, 59, 59));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));
    EXPECT_EQ(shown.currentChips(), std::vector<int>{7});
    EXPECT_EQ(shown.now.nextBoundary(), hongKongTime(15, 0));
    // Only the running chip has a `now` label, and its spoken name carries the same mark, so sight
    // and screen reader are checked together.
    EXPECT_NE(shown.chip(7)->findChild<QLabel*>("now"), nullptr);
    EXPECT_TRUE(shown.chip(7)->accessibleName().endsWith(QStringLiteral(" 現")));

    QSignalSpy ticks(&shown.now, &NowMarksTimer::nowChanged);
    // The clock has to move before the wait. The timer's callback reads it when the boundary
    // arrives, and with the old value it would still find 14:59:59 and the eighth chip.
    shown.clock = hongKongTime(15, 0);
    ASSERT_TRUE(ticks.wait(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(shown.currentChips(), std::vector<int>{8});
    EXPECT_EQ(shown.chip(7)->findChild<QLabel*>("now"), nullptr);
    // The boundaries follow the two-hour steps: after 15:00 comes 17:00, the end of the ninth
    // double-hour.
    EXPECT_EQ(shown.now.nextBoundary(), hongKongTime(17, 0));

    // A clock set to another day: no chip of the shown day runs.
    shown.clock = hongKongTime(23, 10);
    // Makes the timer read the clock at once instead of at 17:00. At 23:10 the civil date is still
    // the shown one, but the twelfth double-hour, 21:00 to 23:00, is over, and the card counts
    // what follows to another day.
    shown.now.clockChanged();
    EXPECT_TRUE(shown.currentChips().empty());
}

TEST(DayAlmanacViewTest, advancedSectionFoldsItsRowsAndChips)
{
    const PresentationPolicy policy = almanacPolicy(Language::zhHant, Region::taiwan);
    DayPresentation presentation = presentationOf(shownDay, policy);
    // The test later clicks `spiritChip-0` and reads `spirits.front()`, so it needs a day with at
    // least one spirit.
    ASSERT_FALSE(presentation.spirits.empty());
    ShownAlmanac shown(Language::zhHant, Region::taiwan, hongKongTime(10, 0), presentation, {.offersFullSpirits = true});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));
    // While folded, the body does not exist at all; it is made by the click on the disclosure
    // button.
    EXPECT_EQ(shown.view.findChild<QWidget*>("advancedBody"), nullptr);
    QTest::mouseClick(shown.view.findChild<QToolButton*>("disclosure"), Qt::LeftButton);
    ASSERT_NE(shown.view.findChild<QWidget*>("advancedBody"), nullptr);
    QSignalSpy full(&shown.view, &DayAlmanacView::fullSpiritsRequested);
    QTest::mouseClick(shown.view.findChild<QPushButton*>("fullSpirits"), Qt::LeftButton);
    EXPECT_EQ(full.count(), 1);
    QTest::mouseClick(shown.view.findChild<QAbstractButton*>("spiritChip-0"), Qt::LeftButton);
    ASSERT_NE(shown.view.provenanceSheet(), nullptr);
    EXPECT_EQ(shown.view.provenanceSheet()->item(), presentation.spirits.front());
    // The two folds are independent: opening the advanced section leaves the activity lists
    // folded.
    EXPECT_FALSE(shown.view.yiJiExpanded());

    // Without spirits there is no chip area; without the offer, no list link.
    presentation.spirits.clear();
    // Starts unfolded through the option, so no click is needed, and leaves `offersFullSpirits` at
    // its default. The raw grade is still expected, which shows that the body is there and lacks
    // only the chips and the link.
    ShownAlmanac bare(Language::zhHant, Region::taiwan, hongKongTime(10, 0), presentation, {.advancedExpanded = true});
    ASSERT_NE(bare.view.findChild<QWidget*>("advancedBody"), nullptr);
    EXPECT_EQ(bare.view.findChild<QWidget*>("spiritChips"), nullptr);
    EXPECT_EQ(bare.view.findChild<QPushButton*>("fullSpirits"), nullptr);
    EXPECT_NE(bare.view.findChild<QLabel*>("rawGrade"), nullptr);
}

// Renders the card under a day header in five looks and saves each as a PNG. The pictures are not
// compared with anything; the test fails when a wrapped text is cut off, the page grows wider than
// asked or a file cannot be written.
TEST(DayAlmanacViewTest, picturesOfOneDay)
{
    struct PictureCase {
        std::string_view name;
        Language language;
        Region region;
        VeltraneUI::Appearance appearance;
    };
    constexpr PictureCase cases[] = {
        {"DayAlmanac-taiwan-light", Language::zhHant, Region::taiwan, VeltraneUI::Appearance::light},
        {"DayAlmanac-taiwan-dark", Language::zhHant, Region::taiwan, VeltraneUI::Appearance::dark},
        {"DayAlmanac-hongKong-light", Language::zhHK, Region::hongKong, VeltraneUI::Appearance::light},
        {"DayAlmanac-hongKong-dark", Language::zhHK, Region::hongKong, VeltraneUI::Appearance::dark},
        {"DayAlmanac-english-light", Language::en, Region::overseas, VeltraneUI::Appearance::light},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 15:30 lies in the ninth double-hour, 15:00 to 17:00, so the pictures show a running
        // chip.
        std::int64_t clock = hongKongTime(15, 30);
        PageContext context(almanacPolicy(c.language, c.region));
        context.setAppearanceChoice(c.appearance);
        NowMarksTimer now(hongKongZone(), [&clock] { return clock; });
        // Declared after the context and the timer so that it is destroyed before them. It owns
        // the header and the almanac view, which refer to both.
        VeltraneUI::PageView page(context);
        const DayPresentation presentation = presentationOf(shownDay, context.policy());
        auto* header = new VeltraneUI::DayHeaderView(
            context,
            VeltraneUI::DayHeaderContent::make(VeltraneUI::DayDetail::title(shownDay, c.language), presentation.dateHeader.text,
                                               true, std::nullopt, VeltraneUI::DayHeaderContent::actions(shownDay, true),
                                               c.language),
            &page);
        auto* almanac = new DayAlmanacView(context, presentation, now, {.offersFullSpirits = true, .advancedExpanded = true}, &page);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(16);
        layout->addWidget(header);
        layout->addWidget(almanac);
        layout->addStretch(1);
        page.resize(420, 600);
        page.show();
        QApplication::processEvents();
        // A wrapped label's height depends on its width, which is known only after a layout pass,
        // so the total height can change once the page has been resized. Repeating the resize lets
        // the two settle before anything is measured.
        for (int pass = 0; pass < 3; ++pass) {
            page.resize(420, layout->totalHeightForWidth(420));
            QApplication::processEvents();
        }
        // A label lower than its own height for its width would lose its last line in the picture;
        // the label's object name is printed to tell which one it is.
        for (const QLabel* line : page.findChildren<QLabel*>()) {
            if (line->isVisible() && line->wordWrap()) {
                EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->objectName().toStdString();
            }
        }
        // A child with too large a minimum width would push the page beyond the 420 it was given.
        EXPECT_EQ(page.width(), 420);
        EXPECT_TRUE(page.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") +
                                               QString::fromUtf8(c.name.data(), c.name.size()) + QStringLiteral(".png")));
    }
}

// The same three pills are shown at two widths: 600 holds them in one row, 250 does not. The
// neutral tier is the third pill, so `pill-2` is the checked one.
TEST(DayAlmanacViewTest, gradePillsStackWhenTheRowIsTooNarrow)
{
    PageContext context(almanacPolicy(Language::en, Region::overseas));
    const auto pills = VeltraneUI::GradePills::make(VeltraneUI::AlmanacDayPresenter::Tier::plain, Language::en);
    VeltraneUI::GradePillsView view(context, pills);
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Today's rating Neutral"));
    view.resize(600, 60);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_FALSE(view.isStacked());
    auto* first = view.findChild<QAbstractButton*>("pill-0");
    auto* third = view.findChild<QAbstractButton*>("pill-2");
    EXPECT_EQ(first->y(), third->y());
    EXPECT_TRUE(third->isChecked());
    EXPECT_FALSE(first->isChecked());
    view.resize(250, 200);
    QApplication::processEvents();
    EXPECT_TRUE(view.isStacked());
    // `isStacked()` already answers for the new width, but the pills may get their positions in a
    // later layout pass, so their places are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return third->y() > first->y(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(first->width(), third->width());
}

// Another day's activities go into the rows the columns have, more rows are made only when a list is
// longer than any shown before, and the columns read as those of a card built for that day; a click
// hands over the item the row shows now.
TEST(DayAlmanacViewTest, yiJiColumnsRefilledForAnotherDayReadAsNewOnes)
{
    const PresentationPolicy policy = almanacPolicy(Language::en, Region::hongKong);
    // Makes a day with the given numbers of activities. Each text carries the day's word and its
    // position, for example "second good 3", so a text left over from an earlier day cannot pass
    // for the right one.
    const auto withActivities = [&](std::size_t good, std::size_t bad, const std::string& word) {
        DayPresentation presentation = presentationOf(shownDay, policy);
        presentation.auspicious.resize(good);
        for (std::size_t i = 0; i < good; ++i)
            presentation.auspicious[i] = {.text = word + " good " + std::to_string(i + 1)};
        presentation.inauspicious.resize(bad);
        for (std::size_t i = 0; i < bad; ++i)
            presentation.inauspicious[i] = {.text = word + " bad " + std::to_string(i + 1)};
        return presentation;
    };
    // Each column as shown: its visible texts in order, "—" for the empty mark.
    const auto columns = [](const DayAlmanacView& view) {
        std::vector<std::vector<QString>> shown;
        for (const char* name : {"goodColumn", "badColumn"}) {
            auto* column = view.findChild<QWidget*>(QLatin1String(name));
            // `findChildren` follows the order of the object tree, which need not be the order on
            // screen: an empty mark made late still sits above older rows. Sorting by the y
            // position within the column restores the reading order.
            std::vector<std::pair<int, QString>> rows;
            for (const QLabel* label : column->findChildren<QLabel*>())
                if (label->isVisibleTo(column) && !label->text().isEmpty() && label->objectName() != QLatin1String("title"))
                    rows.emplace_back(label->mapTo(column, QPoint(0, 0)).y(), label->text());
            std::ranges::sort(rows);
            std::vector<QString> texts;
            for (const auto& [y, text] : rows)
                texts.push_back(text);
            shown.push_back(texts);
        }
        return shown;
    };

    // Starts with 3 good and 2 bad rows. Then 6 and 1 adds three good rows and hides a bad one, 2
    // and 0 brings up the bad column's empty mark, 0 and 4 does the same for the good column and
    // grows the bad one to four, and 5 and 5 reuses five of six good rows and adds one bad row. No
    // list exceeds six, so "Show all" never comes into play.
    ShownAlmanac paged(Language::en, Region::hongKong, hongKongTime(10, 0), withActivities(3, 2, "first"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paged.view));
    QWidget* const block = paged.view.findChild<QWidget*>("block-yiji");
    for (const auto& [good, bad, word] : std::vector<std::tuple<std::size_t, std::size_t, std::string>>{
             {6, 1, "second"}, {2, 0, "third"}, {0, 4, "fourth"}, {5, 5, "fifth"}}) {
        SCOPED_TRACE(word);
        const DayPresentation presentation = withActivities(good, bad, word);
        paged.view.setPresentation(presentation);
        ShownAlmanac fresh(Language::en, Region::hongKong, hongKongTime(10, 0), presentation);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh.view));
        EXPECT_EQ(paged.view.findChild<QWidget*>("block-yiji"), block) << "the block is kept";
        EXPECT_EQ(columns(paged.view), columns(fresh.view));
        // An empty list still shows one text, the "—", hence 1 for zero items.
        EXPECT_EQ(columns(paged.view)[0].size(), good == 0 ? 1u : good);

        if (bad > 0) {
            // Clicks the last shown row, which is either newly made or last filled for an earlier
            // day. With 4 bad items that is `item-3`, and the sheet must name "fourth bad 4".
            auto* last = paged.view.findChild<QWidget*>("badColumn")->findChild<QAbstractButton*>(
                QStringLiteral("item-%1").arg(bad - 1));
            ASSERT_NE(last, nullptr);
            QTest::mouseClick(last, Qt::LeftButton);
            ASSERT_NE(paged.view.provenanceSheet(), nullptr);
            EXPECT_EQ(paged.view.provenanceSheet()->item().text, word + " bad " + std::to_string(bad));
            // The sheet must be gone before the next round, whose check would otherwise find this
            // one.
            paged.view.provenanceSheet()->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return paged.view.provenanceSheet() == nullptr; }, VeltraneTesting::answerLimitMs));
        }
    }
}

// Going from 3 to 8, 2 and 9 good activities crosses the limit of six each time, so the link
// appears, goes and comes back. Only the activity block may be replaced for that; the card and the
// other blocks must stay the same objects.
TEST(DayAlmanacViewTest, anotherDayWithOrWithoutShowAllKeepsTheCardAndTheOtherBlocks)
{
    const PresentationPolicy policy = almanacPolicy(Language::en, Region::hongKong);
    const auto withGood = [&](std::size_t good) {
        DayPresentation presentation = presentationOf(shownDay, policy);
        presentation.auspicious.resize(good);
        for (std::size_t i = 0; i < good; ++i)
            presentation.auspicious[i] = {.text = "Activity " + std::to_string(i + 1)};
        presentation.inauspicious.resize(1);
        return presentation;
    };
    // Gives no value when there is no link, so one comparison covers both whether the link exists
    // and what it says.
    const auto trailingText = [](const DayAlmanacView& view) {
        const auto* link = view.findChild<QWidget*>("block-yiji")->findChild<QPushButton*>("trailing");
        return link ? std::optional(link->text()) : std::nullopt;
    };
    const auto goodRows = [](const DayAlmanacView& view) {
        return view.findChild<QWidget*>("goodColumn")->findChildren<QAbstractButton*>(QRegularExpression("^item-")).size();
    };

    ShownAlmanac paged(Language::en, Region::hongKong, hongKongTime(10, 0), withGood(3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&paged.view));
    QWidget* const card = paged.view.findChild<QWidget*>("card");
    // The pointers are taken before the first page turn and compared by address afterwards, in the
    // same order of names.
    std::vector<QWidget*> others;
    for (const char* name : {"block-grade", "block-clash", "block-hours"})
        others.push_back(paged.view.findChild<QWidget*>(QLatin1String(name)));
    for (const std::size_t good : {8u, 2u, 9u}) {
        SCOPED_TRACE(good);
        const DayPresentation presentation = withGood(good);
        paged.view.setPresentation(presentation);
        // Not waited for: the comparisons below read texts and count child widgets, which do not
        // depend on the window being exposed.
        ShownAlmanac fresh(Language::en, Region::hongKong, hongKongTime(10, 0), presentation);
        EXPECT_EQ(paged.view.findChild<QWidget*>("card"), card) << "the card is kept";
        std::size_t i = 0;
        for (const char* name : {"block-grade", "block-clash", "block-hours"})
            EXPECT_EQ(paged.view.findChild<QWidget*>(QLatin1String(name)), others[i++]) << name << " is kept";
        EXPECT_EQ(trailingText(paged.view), trailingText(fresh.view));
        EXPECT_EQ(goodRows(paged.view), goodRows(fresh.view));
    }
    // The new block's link still opens the whole list.
    QTest::mouseClick(paged.view.findChild<QWidget*>("block-yiji")->findChild<QPushButton*>("trailing"), Qt::LeftButton);
    EXPECT_TRUE(paged.view.yiJiExpanded());
    EXPECT_EQ(trailingText(paged.view), QStringLiteral("Show less \u203A"));
    // The last day has 9 activities, so all of them have rows now, where the folded card had six.
    EXPECT_EQ(goodRows(paged.view), 9);
}

TEST(DayAlmanacViewTest, sourceLineHeightsFollowItsTextSizeTextAndMargins)
{
    ShownAlmanac shown(Language::en, Region::hongKong, hongKongTime(10, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view));
    auto* source = shown.view.findChild<QLabel*>("source");
    ASSERT_NE(source, nullptr);
    // Asked twice at each width: the second answer may be a kept one.
    const auto measuresAsItself = [source] {
        // The qualified call skips the label's own override and asks `QLabel` directly, so a kept
        // height that no longer fits shows up as a difference.
        for (int pass = 0; pass < 2; ++pass)
            for (const int width : {60, 120, 240, 480})
                EXPECT_EQ(source->heightForWidth(width), source->QLabel::heightForWidth(width)) << width;
    };
    measuresAsItself();
    // Taken before the text size changes, as the value to compare the larger text with at the same
    // width.
    const int standardHeight = source->heightForWidth(120);
    shown.context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    EXPECT_GT(source->heightForWidth(120), standardHeight);
    measuresAsItself();
    // Each change comes after the same four widths have been asked for, so any kept answer is
    // outdated at this point. Text size, text and margins are changed one after another, and each
    // must lead to newly measured heights.
    source->setText(source->text() + QStringLiteral(" with a much longer name that wraps once more"));
    measuresAsItself();
    // The right margin of 60 narrows the room for the text without changing the text or the font;
    // at width 60 it leaves none at all.
    source->setContentsMargins(0, 0, 60, 0);
    measuresAsItself();
}
