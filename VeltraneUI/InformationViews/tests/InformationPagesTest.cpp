#include "InformationViews/LocalDataInventoryPage.h"
#include "InformationViews/OpenSourceLicencesPage.h"
#include "InformationViews/PrivacyCentrePage.h"
#include "InformationViews/SourcePage.h"
#include "InformationViews/StaticInfoPage.h"

#include "Foundation/SiteLinks.h"
#include "Information/InfoCopy.h"

#include <CalendarCore/ObservatoryTermDates.h>
#include "Information/OpenSourceLicences.h"
#include "Kit/PageContext.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using VeltraneUI::Appearance;
using VeltraneUI::Language;
using VeltraneUI::PageContext;
using VeltraneUI::PresentationPolicy;
namespace Inventory = VeltraneUI::LocalDataInventory;
using Permission = VeltraneUI::PrivacyCentre::PermissionState;

PresentationPolicy policyIn(Language language)
{
    PresentationPolicy::Choices choices;
    choices.language = language;
    return PresentationPolicy(choices);
}

QString valueOf(const QWidget& page, const QString& row)
{
    const auto* holder = page.findChild<QWidget*>(row);
    const auto* value = holder ? holder->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
    return value ? value->text() : QStringLiteral("<none>");
}

QString noteOf(const QWidget& page, const QString& row)
{
    const auto* holder = page.findChild<QWidget*>(row);
    const auto* note = holder ? holder->findChild<QLabel*>(QStringLiteral("note")) : nullptr;
    return note ? note->text() : QString();
}

std::vector<Inventory::StoredFile> sampleFiles()
{
    using State = Inventory::StoredFile::State;
    return {{"events.json", "/home/u/.local/share/veltrane/events.json", State::present, 12800, 42},
            {"reminders.json", "/home/u/.local/share/veltrane/reminders.json", State::unreadable, 10, std::nullopt},
            {"cities.json", "/home/u/.local/share/veltrane/cities.json", State::absent, 0, std::nullopt},
            {"defaults.json", "/home/u/.config/veltrane/defaults.json", State::present, 730, std::nullopt}};
}

TEST(PrivacyCentrePage, StatesAndRows)
{
    PageContext context(policyIn(Language::en));
    std::vector<std::string> called;
    const auto note = [&called](std::string name) { return [&called, name] { called.push_back(name); }; };
    VeltraneUI::PrivacyCentreActions actions{note("inventory"), note("licences"), note("export"), note("import"),
                                             note("notifications"), note("calendar"),
                                             [&called](const std::string& url) { called.push_back(url); }};
    VeltraneUI::PrivacyCentrePage page(context, {Permission::denied, Permission::unavailable, Permission::notRequested, ""},
                                       actions);
    EXPECT_EQ(valueOf(page, "notificationState"), "Denied");
    EXPECT_EQ(valueOf(page, "locationState"), "Unavailable");
    EXPECT_FALSE(noteOf(page, "locationState").isEmpty());
    EXPECT_EQ(valueOf(page, "calendarState"), "Not requested");
    EXPECT_EQ(valueOf(page, "calendarFolder"), "None chosen");
    for (const char* row : {"dataInventory", "licences", "exportData", "importData", "notificationSettings",
                            "calendarAccess", "privacyPolicy", "accessibilityStatement"}) {
        auto* button = page.findChild<QPushButton*>(QString::fromLatin1(row));
        ASSERT_NE(button, nullptr) << row;
        button->click();
    }
    EXPECT_EQ(called, (std::vector<std::string>{"inventory", "licences", "export", "import", "notifications", "calendar",
                                                std::string(VeltraneUI::SiteLinks::origin) + "/en/privacy/",
                                                std::string(VeltraneUI::SiteLinks::origin) + "/en/accessibility/"}));

    // Without export and import the data section holds the inventory and licences rows alone.
    VeltraneUI::PrivacyCentrePage bare(context, {}, {note("inventory"), note("licences"), {}, {}, {}, {}, {}});
    EXPECT_EQ(bare.findChild<QPushButton*>("exportData"), nullptr);
    EXPECT_EQ(bare.findChild<QPushButton*>("importData"), nullptr);
    EXPECT_NE(bare.findChild<QPushButton*>("dataInventory"), nullptr);

    // A change of language rebuilds every text.
    context.setLanguage(Language::zhHant);
    EXPECT_EQ(valueOf(page, "notificationState"), QString::fromUtf8("已拒絕"));
    EXPECT_TRUE(noteOf(page, "notificationState").isEmpty());

    // Allowed while no notification service runs: the answer, and a note that no service runs.
    context.setLanguage(Language::en);
    VeltraneUI::PrivacyCentrePage waiting(context, {Permission::allowed, Permission::allowed, Permission::allowed, "", true},
                                          actions);
    EXPECT_EQ(valueOf(waiting, "notificationState"), "Allowed");
    EXPECT_EQ(noteOf(waiting, "notificationState"), "No notification service is running");
}

TEST(LocalDataInventoryPage, Values)
{
    struct Case {
        Language language;
        Inventory::Counts counts;
        const char* events;
        const char* mirror;
    };
    const Case cases[]{
        {Language::en, {std::nullopt, 1, 2, 7, false}, "Cannot read right now", "0 items"},
        {Language::zhHant, {std::nullopt, 1, 2, 7, true}, "暫時讀不到", "7 條"},
        {Language::en, {1, 0, 0, 12, true}, "1 item", "12 items"},
        {Language::zhHans, {0, 0, 0, 0, true}, "0 条", "0 条"},
        {Language::ja, {0, 0, 0, 0, true}, "0件", "0件"},
        {Language::ko, {0, 0, 0, 0, true}, "0개", "0개"},
    };
    for (const Case& c : cases) {
        PageContext context(policyIn(c.language));
        VeltraneUI::LocalDataInventoryPage page(context, c.counts, sampleFiles());
        EXPECT_EQ(valueOf(page, "events"), QString::fromUtf8(c.events));
        EXPECT_EQ(valueOf(page, "systemCalendarMirror"), QString::fromUtf8(c.mirror));
        EXPECT_FALSE(noteOf(page, "systemCalendarMirror").isEmpty());
        EXPECT_TRUE(noteOf(page, "preferences").isEmpty());
    }
    PageContext context(policyIn(Language::en));
    VeltraneUI::LocalDataInventoryPage page(context, {}, sampleFiles());
    EXPECT_EQ(valueOf(page, "preferences"), "Yes");
    EXPECT_EQ(valueOf(page, "file:events.json"), "12.5 KB");
    EXPECT_EQ(valueOf(page, "file:reminders.json"), "Cannot be read");
    EXPECT_EQ(valueOf(page, "file:cities.json"), "Not created yet");
    EXPECT_EQ(noteOf(page, "file:defaults.json"), "/home/u/.config/veltrane");
    for (const char* excluded : {"locationHistory", "contacts", "behaviourLog", "advertisingID"})
        EXPECT_NE(page.findChild<QWidget*>(QString::fromLatin1(excluded)), nullptr) << excluded;
}

TEST(OpenSourceLicencesPage, SectionsAndFullTexts)
{
    PageContext context(policyIn(Language::en));
    VeltraneUI::OpenSourceLicencesPage page(context);
    page.resize(860, 600);
    page.show();
    for (const auto& entry : VeltraneUI::OpenSourceLicences::entries()) {
        const QString id = QString::fromStdString(entry.id);
        EXPECT_EQ(page.findChild<QWidget*>(id + ":licence") != nullptr, entry.licence.has_value()) << entry.id;
        EXPECT_NE(page.findChild<QLabel*>(id + ":usage"), nullptr);
        auto* full = page.findChild<QWidget*>(id + ":fullText");
        EXPECT_EQ(full != nullptr, entry.licence.has_value()) << entry.id;
        if (!full)
            continue;
        auto* text = full->findChild<QLabel*>("fullText");
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->isVisible());   // collapsed at first
        full->findChild<QPushButton*>("disclosure")->click();
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->text().toStdString(), *VeltraneUI::OpenSourceLicences::fullText(entry));
    }
}

// A licence's "Full text" title and its text grow with the text size, as the page's other texts do.
TEST(OpenSourceLicencesPage, FullTextFollowsTheTextSize)
{
    PageContext context(policyIn(Language::en));
    VeltraneUI::OpenSourceLicencesPage page(context);
    const auto sizes = [&page] {
        const auto* full = page.findChild<QWidget*>(QStringLiteral("cnlunar:fullText"));
        const auto* toggle = full ? full->findChild<QPushButton*>("disclosure") : nullptr;
        const auto* text = full ? full->findChild<QLabel*>("fullText") : nullptr;
        return toggle && text ? std::pair{QFontInfo(toggle->font()).pixelSize(), QFontInfo(text->font()).pixelSize()} : std::pair{0, 0};
    };
    const auto standard = sizes();
    EXPECT_EQ(standard.first, QFontInfo(context.font(VeltraneUI::DesignTokens::TypeRole::body)).pixelSize());
    context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    const auto largest = sizes();
    EXPECT_GT(largest.first, standard.first);
    EXPECT_GT(largest.second, standard.second);
}

TEST(SourcePage, ReportsAndQuotesTheComparison)
{
    PageContext context(policyIn(Language::en));
    int reports = 0;
    VeltraneUI::SourcePage page(context, "help@example.org", [&reports] { ++reports; });
    page.findChild<QPushButton*>("reportError")->click();
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(page.findChild<QLabel*>("reportNote")->text().endsWith("help@example.org"));
    EXPECT_TRUE(page.findChild<QLabel*>("observatoryNote")->text().contains("73,049"));
    EXPECT_TRUE(page.findChild<QLabel*>("declaredReference")->text().contains("\n\n"));
    EXPECT_NE(page.findChild<QLabel*>("holidaySource0"), nullptr);
}

TEST(StaticInfoPage, RowsOfEachKind)
{
    using Kind = VeltraneUI::StaticInfoPage::Kind;
    struct Case {
        Kind kind;
        bool withOptional;
        std::vector<const char*> rows;       // the entry rows shown
        std::vector<const char*> absent;     // rows that must not be there
        int sections;
    };
    const Case cases[]{
        {Kind::about, true, {"about.introTour", "about.licences", "reportError"}, {"dataNotes.sources"}, 3},
        {Kind::about, false, {"reportError"}, {"about.introTour", "about.licences", "dataNotes.sources"}, 3},
        {Kind::dataNotes, true, {"dataNotes.sources", "reportError"}, {"about.introTour", "about.licences"}, 5},
    };
    for (const Language language : {Language::zhHant, Language::zhHans, Language::en, Language::ja, Language::ko}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(language) * 10 + static_cast<int>(c.kind));
            PageContext context(policyIn(language));
            std::vector<std::string> called;
            const auto note = [&called](std::string name) { return [&called, name] { called.push_back(name); }; };
            VeltraneUI::StaticInfoActions actions{note("dataNotes.sources"), note("reportError"), {}, {}};
            if (c.withOptional) {
                actions.onLicences = note("about.licences");
                actions.onIntroTour = note("about.introTour");
            }
            VeltraneUI::StaticInfoPage page(context, c.kind, "1.2 (34)", {}, actions);
            for (const char* row : c.rows) {
                auto* button = page.findChild<QPushButton*>(QString::fromLatin1(row));
                ASSERT_NE(button, nullptr) << row;
                button->click();
                ASSERT_FALSE(called.empty());
                EXPECT_EQ(called.back(), row);
            }
            for (const char* row : c.absent)
                EXPECT_EQ(page.findChild<QPushButton*>(QString::fromLatin1(row)), nullptr) << row;
            const auto sections = c.kind == Kind::about ? VeltraneUI::InfoCopy::aboutSections(language, "1.2 (34)", {})
                                                        : VeltraneUI::InfoCopy::dataNotesSections(language);
            ASSERT_EQ(static_cast<int>(sections.size()), c.sections);
            for (int i = 0; i < c.sections; ++i) {
                auto* line = page.findChild<QLabel*>(QStringLiteral("section%1:line0").arg(i));
                ASSERT_NE(line, nullptr) << i;
                EXPECT_EQ(line->text().toStdString(), sections[static_cast<std::size_t>(i)].lines[0]);
                EXPECT_TRUE(line->textInteractionFlags() & Qt::TextSelectableByMouse) << i;
            }
            EXPECT_EQ(page.findChild<QLabel*>("supportNote")->text().toStdString(),
                      VeltraneUI::InfoCopy::supportNote(language));
        }
    }
}

const QLabel* labelWithText(const QWidget& page, const QString& text)
{
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// The data notes' third section: the solar terms shown on the Observatory's date, one line each, and
// the note that names the month-boundary ones.
TEST(StaticInfoPage, DataNotesListTheObservatoryTermDates)
{
    struct Case {
        Language language;
        const char* title;
        const char* firstLine;
        const char* lastLine;
        const char* inNote;
    };
    const Case cases[]{
        {Language::zhHant, "與香港天文台相差一天的節氣", "1912 小雪", "1979 大寒", "其中 1917 大雪、1927 白露 是「節」"},
        {Language::zhHans, "与香港天文台相差一天的节气", "1912 小雪", "1979 大寒", "其中 1917 大雪、1927 白露 是「节」"},
        {Language::en, "Solar terms where our computation differs from the Observatory", "1912 Minor Snow",
         "1979 Major Cold", "Of these, 1917 Major Snow, 1927 White Dew are month-boundary terms"},
        {Language::ja, "香港天文台と1日ずれる節気", "1912 小雪", "1979 大寒", "そのうち 1917 大雪、1927 白露 は「節」"},
        {Language::ko, "홍콩 천문대와 하루 차이 나는 절기", "1912 소설", "1979 대한", "그중 1917 대설, 1927 백로의 경우"},
    };
    using Kind = VeltraneUI::StaticInfoPage::Kind;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        PageContext context(policyIn(c.language));
        VeltraneUI::StaticInfoPage page(context, Kind::dataNotes, "1.2 (34)", {}, {[] {}, [] {}, {}, {}});
        page.resize(860, 600);
        page.show();
        QApplication::processEvents();
        const QLabel* header = labelWithText(page, QString::fromUtf8(c.title));
        ASSERT_NE(header, nullptr);
        const std::size_t count = CalendarCore::observatoryTermDates().size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto* line = page.findChild<QLabel*>(QStringLiteral("section2:line%1").arg(i));
            ASSERT_NE(line, nullptr) << i;
            EXPECT_TRUE(line->textInteractionFlags() & Qt::TextSelectableByMouse) << i;
            // Below the header, in list order.
            EXPECT_GT(line->mapTo(&page, QPoint()).y(), header->mapTo(&page, QPoint()).y()) << i;
        }
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("section2:line%1").arg(count)), nullptr);
        EXPECT_EQ(page.findChild<QLabel*>("section2:line0")->text(), QString::fromUtf8(c.firstLine));
        EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("section2:line%1").arg(count - 1))->text(),
                  QString::fromUtf8(c.lastLine));
        const auto* note = page.findChild<QLabel*>("section2:note");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text().toStdString(), VeltraneUI::InfoCopy::solarTermExceptionSection(c.language).note);
        EXPECT_TRUE(note->text().contains(QString::fromUtf8(c.inNote))) << note->text().toStdString();
    }
}

// The data notes scrolled to the Observatory's term dates, in Simplified Chinese and English, light
// and dark, at the smallest window and a large one.
TEST(InformationPagePictures, DataNotesTermDates)
{
    for (const Language language : {Language::zhHans, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(policyIn(language));
            context.setAppearanceChoice(appearance);
            for (const QSize size : {QSize(860, 600), QSize(1280, 900)}) {
                VeltraneUI::StaticInfoPage page(context, VeltraneUI::StaticInfoPage::Kind::dataNotes, "1.0.0 (1)", {},
                                                {[] {}, [] {}, {}, {}});
                page.resize(size);
                page.show();
                QApplication::processEvents();
                auto* area = page.findChild<QScrollArea*>();
                const QLabel* header = labelWithText(
                    page, QString::fromStdString(VeltraneUI::InfoCopy::solarTermExceptionSection(language).title));
                ASSERT_NE(area, nullptr);
                ASSERT_NE(header, nullptr);
                area->verticalScrollBar()->setValue(header->mapTo(area->widget(), QPoint()).y() - 24);
                QApplication::processEvents();
                const auto* note = page.findChild<QLabel*>("section2:note");
                // The whole section fits the smallest window once scrolled to.
                EXPECT_TRUE(area->viewport()->rect().contains(
                    QRect(note->mapTo(area->viewport(), QPoint()), note->size())));
                const QString file = QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DataNotesTermDates-%1-%2-%3.png")
                                         .arg(language == Language::en ? QStringLiteral("en") : QStringLiteral("zhHans"),
                                              appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark"))
                                         .arg(size.height());
                EXPECT_TRUE(page.grab().toImage().save(file)) << file.toStdString();
            }
        }
    }
}

// Every page in Simplified Chinese and English, light and dark, at the smallest window and a large
// one, into build/test-output/.
TEST(InformationPagePictures, EveryPage)
{
    const std::pair<const char*, std::function<QWidget*(PageContext&)>> pages[]{
        {"PrivacyCentre",
         [](PageContext& c) {
             return new VeltraneUI::PrivacyCentrePage(
                 c, {Permission::allowed, Permission::denied, Permission::allowed, "/home/u/.local/share/calendars"},
                 {[] {}, [] {}, [] {}, [] {}, [] {}, [] {}, [](const std::string&) {}});
         }},
        {"LocalDataInventory",
         [](PageContext& c) { return new VeltraneUI::LocalDataInventoryPage(c, {42, std::nullopt, 3, 17, true}, sampleFiles()); }},
        {"OpenSourceLicences",
         [](PageContext& c) {
             auto* page = new VeltraneUI::OpenSourceLicencesPage(c);
             if (auto* full = page->findChild<QWidget*>("cnlunar:fullText"))
                 full->findChild<QPushButton*>("disclosure")->click();
             return page;
         }},
        {"Source", [](PageContext& c) { return new VeltraneUI::SourcePage(c, "support@veltrane.example", [] {}); }},
        {"About",
         [](PageContext& c) {
             return new VeltraneUI::StaticInfoPage(c, VeltraneUI::StaticInfoPage::Kind::about, "1.0.0 (1)",
                                                   {"K7Q2-9XDM", true}, {[] {}, [] {}, [] {}, [] {}});
         }},
        {"DataNotes",
         [](PageContext& c) {
             return new VeltraneUI::StaticInfoPage(c, VeltraneUI::StaticInfoPage::Kind::dataNotes, "1.0.0 (1)",
                                                   {"K7Q2-9XDM", true}, {[] {}, [] {}, [] {}, [] {}});
         }},
    };
    for (const Language language : {Language::zhHans, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(policyIn(language));
            context.setAppearanceChoice(appearance);
            for (const auto& [name, make] : pages) {
                for (const QSize size : {QSize(860, 600), QSize(1280, 900)}) {
                    std::unique_ptr<QWidget> page(make(context));
                    page->resize(size);
                    page->show();
                    QApplication::processEvents();
                    const QString file = QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/%1-%2-%3-%4.png")
                                             .arg(QString::fromLatin1(name),
                                                  language == Language::en ? QStringLiteral("en") : QStringLiteral("zhHans"),
                                                  appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark"))
                                             .arg(size.height());
                    EXPECT_TRUE(page->grab().toImage().save(file)) << file.toStdString();
                }
            }
        }
    }
}

} // namespace
