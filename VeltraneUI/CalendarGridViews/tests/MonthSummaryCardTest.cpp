#include "CalendarGridViews/MonthSummaryCard.h"

#include "support/GridTestSupport.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"

#include <CalendarCore/Almanac.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;
using GridTesting::event;
using GridTesting::policy;

namespace {

DayPresentation dayOf(const CivilDate& date, const PresentationPolicy& shown)
{
    const auto day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    return AlmanacDayPresenter::present(day, shown, AppPreferences{});
}

const SunPlace london{"London", 51.5074, -0.1278, "Europe/London"};
const SunPlace tromso{"Tromsø", 69.6492, 18.9553, "Europe/Oslo"};

template <class T>
T* summaryChild(const QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

TEST(MonthSummaryCard, blocksByProductRegion)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
        bool almanac;
        bool sun;
    };
    constexpr Case cases[] = {
        {"mainland", Language::zhHans, Region::mainland, true, false},
        {"japan", Language::ja, Region::japan, false, false},
        {"overseas", Language::en, Region::overseas, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(policy(c.language, c.region));
        MonthSummaryCard card(context, dayOf({2026, 3, 5}, context.policy()), london, AppPreferences::ClockStyle::twentyFour,
                              CivilDate{2026, 3, 4});
        card.resize(420, 300);
        card.show();
        QApplication::processEvents();
        EXPECT_EQ(summaryChild<QWidget>(card, "almanac")->isVisible(), c.almanac);
        const std::string facts = summaryChild<QLabel>(card, "facts")->text().toStdString();
        EXPECT_EQ(facts.rfind("Sunrise ", 0) == 0, c.sun) << facts;
        EXPECT_TRUE(summaryChild<QLabel>(card, "distance")->isVisible());
        QSignalSpy open(&card, &MonthSummaryCard::openRequested);
        QTest::mouseClick(summaryChild<QPushButton>(card, "openDay"), Qt::LeftButton);
        EXPECT_EQ(open.count(), 1);
    }
}

TEST(MonthSummaryCard, sunLineAndPolarDays)
{
    PageContext context(policy(Language::en, Region::overseas));
    const auto line = [&](const SunPlace& place, CivilDate day, AppPreferences::ClockStyle clock) {
        return MonthSummaryCard(context, dayOf(day, context.policy()), place, clock, std::nullopt).sunLine();
    };
    EXPECT_EQ(line(tromso, {2026, 6, 21}, AppPreferences::ClockStyle::twentyFour), "Sun never sets");
    EXPECT_EQ(line(tromso, {2026, 12, 21}, AppPreferences::ClockStyle::twentyFour), "Sun never rises");
    const std::string london24 = line(london, {2026, 3, 5}, AppPreferences::ClockStyle::twentyFour);
    const std::string london12 = line(london, {2026, 3, 5}, AppPreferences::ClockStyle::twelve);
    EXPECT_EQ(london24.substr(0, 12), "Sunrise 06:3") << london24;
    EXPECT_NE(london12.find(" AM   Sunset "), std::string::npos) << london12;
    EXPECT_TRUE(london24.ends_with(" · London"));
}

TEST(MonthSummaryCard, noDistanceWithoutTodayOrOnTheDay)
{
    PageContext context(policy(Language::en, Region::mainland));
    for (const std::optional<CivilDate> today : {std::optional<CivilDate>(), std::optional<CivilDate>(CivilDate{2026, 3, 5})}) {
        MonthSummaryCard card(context, dayOf({2026, 3, 5}, context.policy()), london, AppPreferences::ClockStyle::system, today);
        EXPECT_TRUE(summaryChild<QLabel>(card, "distance")->isHidden());
    }
}

TEST(MonthSummaryCardPictures, regions)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
    };
    constexpr Case cases[] = {
        {"MonthSummaryCard-zhHans-mainland", Language::zhHans, Region::mainland},
        {"MonthSummaryCard-ja-japan", Language::ja, Region::japan},
        {"MonthSummaryCard-en-overseas", Language::en, Region::overseas},
        {"MonthSummaryCard-en-mainland", Language::en, Region::mainland},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(policy(c.language, c.region));
        context.setAppearanceChoice(Appearance::light);
        PageView page(context);
        DayPresentation shown = dayOf({2026, 3, 5}, context.policy());
        if (c.region == Region::japan)
            shown.localNotes = {"大安", "一粒万倍日"};
        auto* card = new MonthSummaryCard(context, shown, london, AppPreferences::ClockStyle::twentyFour, CivilDate{2026, 3, 2}, &page);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->addWidget(card);
        layout->addStretch(1);
        page.resize(420, 300);
        page.show();
        QApplication::processEvents();
        // Wrapped lines know their height only at the final width.
        for (int pass = 0; pass < 3; ++pass) {
            page.resize(420, layout->totalHeightForWidth(420));
            QApplication::processEvents();
        }
        for (const QLabel* line : card->findChildren<QLabel*>())
            EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->objectName().toStdString();
        EXPECT_TRUE(page.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") +
                                               QString::fromUtf8(c.name.data(), c.name.size()) + QStringLiteral(".png")));
    }
}
