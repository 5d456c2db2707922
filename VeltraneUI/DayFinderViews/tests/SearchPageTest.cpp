#include "DayFinderViews/SearchPage.h"

#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include "testing/TestWaits.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "FinderTestContext.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;


std::shared_ptr<const VeltraneUI::SearchModel::Corpus> searchPageCorpus()
{
    std::vector<VeltraneUI::EventItem> events;
    const std::vector<std::pair<const char*, CivilDate>> titles{
        {"Piano lesson", {2026, 3, 12}}, {"春节聚会", {2026, 2, 18}}, {"Dentist", {2026, 4, 2}}, {"Piano recital", {2026, 6, 20}}};
    for (const auto& [title, day] : titles) {
        VeltraneUI::EventItem event;
        event.id = QUuid::createUuid();
        event.title = title;
        event.start = day;
        event.end = day;
        events.push_back(std::move(event));
    }
    VeltraneUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.title = "Grandma's birthday";
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.usesLunarCalendar = true;
    rule.lunarMonth = 8;
    rule.lunarDay = 3;
    return std::make_shared<const VeltraneUI::SearchModel::Corpus>(events, std::vector<VeltraneUI::ReminderRule>{rule});
}

struct SearchCalls {
    std::vector<std::string> opened;
};

std::unique_ptr<VeltraneUI::SearchPage> searchPage(VeltraneUI::PageContext& context, SearchCalls& calls,
                                                   std::shared_ptr<QString> query = {})
{
    return std::make_unique<VeltraneUI::SearchPage>(
        context,
        VeltraneUI::SearchPage::Inputs{
            .today = {2026, 3, 10},
            .corpus = searchPageCorpus(),
            .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
            .query = std::move(query),
            .embedded = true,
            .onOpenDate = [&calls](const CivilDate& day) { calls.opened.push_back("day " + day.description()); },
            .onOpenEvent = [&calls](const QUuid&, const CivilDate& day) { calls.opened.push_back("event " + day.description()); },
            .onOpenReminder = [&calls](const QUuid&) { calls.opened.push_back("reminder"); },
            .onDataNotes = [&calls] { calls.opened.push_back("notes"); },
            .onClose = {}});
}

void typeQuery(QLineEdit* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x80; }))
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

// The titles of the shown rows, top to bottom.
std::vector<std::string> shownTitles(const VeltraneUI::SearchPage& page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<std::string> titles;
    for (int i = 0;; ++i) {
        auto* row = page.findChild<QAbstractButton*>(QStringLiteral("result-%1").arg(i));
        if (!row)
            break;
        titles.push_back(row->findChild<QLabel*>(QStringLiteral("title"))->text().toStdString());
    }
    return titles;
}

TEST(SearchPage, typingShowsOnlyTheLastQuerysResultsAndOpensThem)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->resize(600, 600);
    page->show();
    typeQuery(page->field(), QStringLiteral("piano r"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().isBusy() && page->shownQuery() == QStringLiteral("piano r"), VeltraneTesting::answerLimitMs);
    EXPECT_EQ(shownTitles(*page), (std::vector<std::string>{"Piano recital"}));
    auto* row = page->findChild<QAbstractButton*>(QStringLiteral("result-0"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"event 2026-06-20"}));

    typeQuery(page->field(), QStringLiteral("birthday"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().isBusy() && page->shownQuery() == QStringLiteral("birthday"), VeltraneTesting::answerLimitMs);
    EXPECT_EQ(shownTitles(*page), (std::vector<std::string>{"Grandma's birthday"}));
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("result-0")), Qt::LeftButton);
    EXPECT_EQ(calls.opened.back(), "reminder");

    typeQuery(page->field(), QStringLiteral("zzz"));
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QLabel*>(QStringLiteral("noMatches")) != nullptr, VeltraneTesting::answerLimitMs);
}

TEST(SearchPage, anImpossibleTypedDayDoesNotOpenAndAFarYearLeadsToTheNotes)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto page = searchPage(*context, calls);
    page->show();
    typeQuery(page->field(), QStringLiteral("2026-02-31"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().isBusy() && page->shownQuery() == QStringLiteral("2026-02-31"), VeltraneTesting::answerLimitMs);
    auto* row = page->findChild<QAbstractButton*>(QStringLiteral("result-0"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isEnabled());
    page->open(page->output().results.front());
    EXPECT_TRUE(calls.opened.empty()) << "no 2026-02-31 is passed on";

    typeQuery(page->field(), QStringLiteral("2026-02-28"));
    QTRY_VERIFY_WITH_TIMEOUT(!page->job().isBusy() && page->shownQuery() == QStringLiteral("2026-02-28"), VeltraneTesting::answerLimitMs);
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("result-0")), Qt::LeftButton);
    EXPECT_EQ(calls.opened, (std::vector<std::string>{"day 2026-02-28"}));

    typeQuery(page->field(), QStringLiteral("2150"));
    QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QAbstractButton*>(QStringLiteral("outOfRange")) != nullptr, VeltraneTesting::answerLimitMs);
    QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("outOfRange")), Qt::LeftButton);
    EXPECT_EQ(calls.opened.back(), "notes");
}

TEST(SearchPage, theHostKeepsTheQueryBetweenVisits)
{
    auto context = finderTestContext(Language::en, VeltraneUI::Appearance::light);
    SearchCalls calls;
    auto query = std::make_shared<QString>();
    {
        auto page = searchPage(*context, calls, query);
        page->show();
        typeQuery(page->field(), QStringLiteral("dentist"));
    }
    EXPECT_EQ(*query, QStringLiteral("dentist"));
    auto again = searchPage(*context, calls, query);
    again->show();
    EXPECT_EQ(again->field()->text(), QStringLiteral("dentist"));
    QTRY_VERIFY_WITH_TIMEOUT(!again->job().isBusy() && again->shownQuery() == QStringLiteral("dentist"), VeltraneTesting::answerLimitMs);
    EXPECT_EQ(shownTitles(*again), (std::vector<std::string>{"Dentist"}));
}

TEST(SearchPage, pictures)
{
    struct SearchLook {
        Language language;
        VeltraneUI::Appearance appearance;
        const char* query;
        const char* name;
    };
    for (const SearchLook& look : std::vector<SearchLook>{{Language::zhHans, VeltraneUI::Appearance::light, "春", "zhHans-light"},
                                                          {Language::zhHans, VeltraneUI::Appearance::dark, "春", "zhHans-dark"},
                                                          {Language::en, VeltraneUI::Appearance::light, "piano", "en-light"},
                                                          {Language::en, VeltraneUI::Appearance::dark, "piano", "en-dark"}}) {
        auto context = finderTestContext(look.language, look.appearance);
        SearchCalls calls;
        auto page = searchPage(*context, calls);
        page->resize(690, 560);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        const QString query = QString::fromUtf8(look.query);
        typeQuery(page->field(), query);
        QTRY_VERIFY_WITH_TIMEOUT(!page->job().isBusy() && page->shownQuery() == query, VeltraneTesting::answerLimitMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(page->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/Search-") + QString::fromLatin1(look.name) + ".png"));
    }
}

} // namespace
