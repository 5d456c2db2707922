#include "SettingsViews/SettingsPages.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Settings/SettingsCopy.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace VeltraneUI;

struct SettingsLook {
    Language language;
    Appearance appearance;
    const char* suffix;
};

const std::vector<SettingsLook>& settingsLooks()
{
    static const std::vector<SettingsLook> looks{
        {Language::zhHans, Appearance::light, "zhHans-light"},
        {Language::zhHans, Appearance::dark, "zhHans-dark"},
        {Language::en, Appearance::light, "en-light"},
        {Language::en, Appearance::dark, "en-dark"},
    };
    return looks;
}

std::unique_ptr<PageContext> settingsContext(Language language, Appearance appearance = Appearance::light,
                                             Region region = Region::mainland)
{
    auto context = std::make_unique<PageContext>(PresentationPolicy(
        {.language = language,
         .productRegion = region,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Shanghai"))}));
    context->setAppearanceChoice(appearance);
    return context;
}

// A binding over a value the test holds.
template <class T>
SettingBinding<T> heldBinding(T& value)
{
    return {[&value] { return value; }, [&value](const T& next) { value = next; }};
}

QAbstractButton* settingsButton(QWidget& page, const QString& name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* button : page.findChildren<QAbstractButton*>(name))
        if (button->parent() && button->isVisibleTo(&page))
            return button;
    return nullptr;
}

void settingsTap(QWidget& page, const QString& name)
{
    QAbstractButton* button = settingsButton(page, name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
    QCoreApplication::processEvents();
}

int checkmarks(QWidget& page)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (auto* mark : page.findChildren<QWidget*>("checkmark"))
        count += mark->isVisibleTo(&page) ? 1 : 0;
    return count;
}

bool hasMark(QWidget& page, const QString& row)
{
    QAbstractButton* button = settingsButton(page, row);
    return button && button->findChild<QWidget*>("checkmark") != nullptr;
}

void savePagePicture(QWidget& page, const std::string& name, QSize size = {480, 760})
{
    page.resize(size);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    for (auto* scroll : page.findChildren<QScrollArea*>())
        if (scroll->widget() && scroll->widget()->sizeHint().height() > scroll->viewport()->height())
            page.resize(size.width(), page.height() + scroll->widget()->sizeHint().height() - scroll->viewport()->height());
    QCoreApplication::processEvents();
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << ": " << label->text().toStdString();
    }
    EXPECT_TRUE(page.grab().save(QString::fromStdString(VELTRANE_TEST_OUTPUT_DIR "/" + name + ".png")));
}

TEST(SettingsIndexView, groupsRowsAndReportsTheChoice)
{
    auto context = settingsContext(Language::en);
    std::vector<SettingsIndexModel::Destination> chosen;
    SettingsIndexView index(*context, [] {
        return SettingsIndexModel::rows(true, "Taiwan", "English", SettingsIndexModel::allDestinations(), Language::en, 3);
    }, [&](SettingsIndexModel::Destination destination) { chosen.push_back(destination); });
    index.show();
    settingsTap(index, "row-inbox");
    EXPECT_EQ(chosen, (std::vector{SettingsIndexModel::Destination::inbox}));
    auto* badge = settingsButton(index, "row-inbox")->findChild<QLabel*>("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), QStringLiteral("3"));
    EXPECT_NE(settingsButton(index, "row-systemCalendar"), nullptr);
    EXPECT_EQ(settingsButton(index, "row-region")->findChild<QLabel*>("value")->text(), QStringLiteral("Taiwan"));
    EXPECT_EQ(settingsButton(index, "row-general")->findChild<QLabel*>("badge"), nullptr);
}

TEST(RegionSettingsPage, marksOneRegionAndHandsOverseasToTheCountryPage)
{
    auto context = settingsContext(Language::en);
    RegionCode code = RegionCode::GB;
    int countryPages = 0;
    RegionSettingsPage page(
        *context,
        {[&] { return region(code); }, [&](const Region& chosen) { code = codeForRegion(chosen, code); }},
        [&]() -> std::optional<std::string> {
            const auto name = SettingsCopy::overseasCountryName(code, Language::en);
            return name ? std::optional<std::string>(*name) : std::nullopt;
        },
        [&] { ++countryPages; });
    page.show();
    EXPECT_EQ(checkmarks(page), 1);
    EXPECT_TRUE(hasMark(page, "region-8"));
    EXPECT_EQ(settingsButton(page, "region-8")->findChild<QLabel*>("country")->text(), QStringLiteral("United Kingdom"));
    settingsTap(page, "region-8");
    EXPECT_EQ(code, RegionCode::GB);
    EXPECT_EQ(countryPages, 1);
    settingsTap(page, "region-7");   // Korea
    EXPECT_EQ(code, RegionCode::KR);
    EXPECT_EQ(countryPages, 1);
    EXPECT_EQ(settingsButton(page, "region-8")->findChild<QLabel*>("country"), nullptr);
    settingsTap(page, "region-8");
    EXPECT_EQ(code, RegionCode::US);
}

TEST(LanguageSettingsPage, choosingALanguageStopsFollowingTheSystem)
{
    auto context = settingsContext(Language::ko);
    Language language = Language::en;
    bool follows = true;
    LanguageSettingsPage page(*context, heldBinding(language), heldBinding(follows), [] { return Language::ja; });
    page.show();
    EXPECT_EQ(settingsButton(page, "language-en")->accessibleName(), QStringLiteral("English"));
    settingsTap(page, "language-en");
    EXPECT_EQ(language, Language::en);
    EXPECT_FALSE(follows);
    settingsTap(page, "followSystem");
    EXPECT_TRUE(follows);
    EXPECT_EQ(language, Language::ja);
    settingsTap(page, "followSystem");
    EXPECT_FALSE(follows);
    EXPECT_EQ(language, Language::ja);
}

TEST(PreferencePages, writeOnlyTheirField)
{
    auto context = settingsContext(Language::en);
    AppPreferences prefs;
    prefs.firstWeekday = AppPreferences::FirstWeekday::sunday;
    GeneralSettingsPage general(*context, heldBinding(prefs));
    general.show();
    EXPECT_TRUE(hasMark(general, "firstWeekday-sunday"));
    settingsTap(general, "firstWeekday-monday");
    EXPECT_EQ(prefs.firstWeekday, AppPreferences::FirstWeekday::monday);
    EXPECT_TRUE(hasMark(general, "firstWeekday-monday"));
    EXPECT_EQ(checkmarks(general), 3);

    int dataNotes = 0;
    CalendarSettingsPage calendar(*context, heldBinding(prefs), [&] { ++dataNotes; });
    calendar.show();
    const AppPreferences before = prefs;
    settingsTap(calendar, "showLunarDay");
    AppPreferences expected = before;
    expected.showLunarDay = !before.showLunarDay;
    EXPECT_EQ(prefs, expected);
    settingsTap(calendar, "dataNotes");
    EXPECT_EQ(dataNotes, 1);
    EXPECT_EQ(prefs, expected);

    AppearanceSettingsPage appearance(*context, heldBinding(prefs), [] {});
    appearance.show();
    settingsTap(appearance, "appearanceMode-dark");
    EXPECT_EQ(prefs.appearanceMode, AppPreferences::AppearanceMode::dark);
    EXPECT_EQ(prefs.textSize, AppPreferences::TextSize::standard);
}

// Every switch of the settings pages is read out by its row's title, as an assistive tool finds it,
// and the tool's toggle of a switch changes the setting as a click on the row does.
TEST(SettingsSwitches, speakTheirTitleAndToggleTheirSetting)
{
    auto context = settingsContext(Language::en);
    AppPreferences prefs;
    Language language = Language::en;
    bool follows = true;
    CalendarSettingsPage calendar(*context, heldBinding(prefs), [] {});
    NotificationSettingsPage notifications(*context, heldBinding(prefs), [] { return false; }, [] {}, [] {});
    LanguageSettingsPage languages(*context, heldBinding(language), heldBinding(follows), [] { return Language::ja; });
    struct PageCase {
        const char* name;
        QWidget* page;
        int switches;
    };
    for (const PageCase& row : {PageCase{"calendar", &calendar, 7}, PageCase{"notifications", &notifications, 2},
                                PageCase{"language", &languages, 1}}) {
        SCOPED_TRACE(row.name);
        row.page->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<QAbstractButton*> switches = row.page->findChildren<QAbstractButton*>("switch");
        EXPECT_EQ(switches.size(), row.switches);
        for (QAbstractButton* toggle : switches) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggle);
            ASSERT_NE(accessible, nullptr);
            const QString name = accessible->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(name, toggle->parentWidget()->accessibleName());
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAbstractButton* lunarDay = settingsButton(calendar, "showLunarDay");
    ASSERT_NE(lunarDay, nullptr);
    auto* toggle = lunarDay->findChild<QAbstractButton*>("switch");
    ASSERT_NE(toggle, nullptr);
    const bool before = prefs.showLunarDay;
    QAccessible::queryAccessibleInterface(toggle)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(prefs.showLunarDay, !before);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lunarDay = settingsButton(calendar, "showLunarDay");
    ASSERT_NE(lunarDay, nullptr);
    EXPECT_EQ(lunarDay->findChild<QAbstractButton*>("switch")->isChecked(), !before);
}

TEST(NotificationSettingsPage, noticeChoicesAndUnlistedValues)
{
    auto context = settingsContext(Language::ja);
    AppPreferences prefs;
    prefs.defaultTriggerTimeMinutes = 545;
    prefs.defaultLeadDays = 2;
    bool denied = true;
    int asked = 0;
    NotificationSettingsPage page(*context, heldBinding(prefs), [&] { return denied; }, [&] { ++asked; }, [] {});
    page.show();
    settingsTap(page, "allowNotifications");
    EXPECT_EQ(asked, 1);
    auto* time = page.findChild<QComboBox*>("defaultTime");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->count(), 48);
    EXPECT_EQ(time->itemData(47).toLongLong(), 1410);
    EXPECT_EQ(time->currentIndex(), -1) << "545 is not offered and stays";
    auto* lead = page.findChild<QComboBox*>("defaultLead");
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->itemText(0), QStringLiteral("当日"));
    EXPECT_EQ(lead->currentIndex(), -1);
    emit lead->activated(2);
    EXPECT_EQ(prefs.defaultLeadDays, 3);
    EXPECT_EQ(prefs.defaultTriggerTimeMinutes, 545);
    denied = false;
    page.refresh();
    EXPECT_EQ(settingsButton(page, "allowNotifications"), nullptr);
}

TEST(CalendarAccessPage, offersTheStepOfEachState)
{
    struct Case {
        CalendarAccess::State state;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    using S = CalendarAccess::State;
    const std::vector<Case> cases{
        {S::notDetermined, {"continue", "notNow"}, {"pickCalendars", "openSettings", "chooseFolder"}},
        {S::authorized, {"pickCalendars"}, {"continue", "notNow", "openSettings", "chooseFolder"}},
        {S::denied, {"openSettings"}, {"continue", "notNow", "chooseFolder"}},
        {S::restricted, {"chooseFolder"}, {"continue", "notNow", "openSettings"}},
    };
    auto context = settingsContext(Language::en);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CalendarAccess::rawValue(c.state)));
        CalendarAccessPage page(*context, [&c] { return c.state; }, {});
        page.show();
        for (const char* name : c.shown)
            EXPECT_NE(settingsButton(page, name), nullptr) << name;
        for (const char* name : c.hidden)
            EXPECT_EQ(settingsButton(page, name), nullptr) << name;
        EXPECT_EQ(page.findChild<QWidget*>("restrictedNotice") != nullptr, c.state == S::restricted);
    }
}

TEST(CalendarPickerPage, togglesSelectsAllAndNone)
{
    auto context = settingsContext(Language::en);
    std::vector<PickerCalendar> calendars{{"mail/work", "Work", "Mail", "FF0000"}, {"mail/birthdays", "Birthdays", "Mail", std::nullopt},
                                          {"cloud/holidays", "Holidays", "Cloud", std::nullopt}};
    std::set<std::string> selected{"gone/calendar"};
    CalendarPickerPage page(*context, [&] { return calendars; }, heldBinding(selected), [] {});
    page.show();
    EXPECT_EQ(checkmarks(page), 0);
    settingsTap(page, "selectAll");
    EXPECT_EQ(selected, (std::set<std::string>{"mail/work", "mail/birthdays", "cloud/holidays"}));
    settingsTap(page, "calendar-mail/work");
    settingsTap(page, "calendar-mail/work");
    EXPECT_EQ(selected.size(), 3U);
    EXPECT_EQ(settingsButton(page, "calendar-mail/birthdays")->findChild<QWidget*>("colorDot"), nullptr);
    EXPECT_NE(settingsButton(page, "calendar-mail/work")->findChild<QWidget*>("colorDot"), nullptr);
    settingsTap(page, "deselectAll");
    EXPECT_TRUE(selected.empty());
}

TEST(ThemeGalleryPage, marksTheCardInUse)
{
    auto context = settingsContext(Language::en);
    std::string key = "nowhere";
    ThemeGalleryPage page(*context, ThemeGallery::Kind::themes, heldBinding(key));
    page.resize(480, 400);
    page.show();
    for (const char* name : {"card-system", "card-inkwash", "card-almanac", "card-nightflight"})
        EXPECT_TRUE(settingsButton(page, name)->accessibleName().endsWith("Available")) << name;
    settingsTap(page, "card-inkwash");
    EXPECT_EQ(key, "inkwash");
    EXPECT_EQ(settingsButton(page, "card-inkwash")->accessibleName(), QStringLiteral("Ink & Paper，In use"));
}

// Every page in Simplified Chinese and English, light and dark.
TEST(SettingsPagePictures, everyPage)
{
    for (const SettingsLook& look : settingsLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = settingsContext(look.language, look.appearance);
        const std::string suffix = look.suffix;
        AppPreferences prefs;
        RegionCode code = RegionCode::GB;
        Language language = look.language;
        bool follows = true;
        std::string theme = "inkwash";
        std::set<std::string> selected{"home/family", "work/team"};
        const std::vector<PickerCalendar> calendars{{"home/family", "Family", "Home", "FF7F00"},
                                                    {"home/sport", "Sport", "Home", "2E7D32"},
                                                    {"work/team", "Team", "Work", std::nullopt}};
        {
            SettingsIndexView page(*context, [&] {
                return SettingsIndexModel::rows(true, SettingsCopy::regionName(region(code), look.language),
                                                SettingsCopy::languageName(look.language, look.language),
                                                SettingsIndexModel::allDestinations(), look.language, 2);
            }, {});
            savePagePicture(page, "SettingsIndex-" + suffix);
        }
        {
            RegionSettingsPage page(*context, {[&] { return region(code); }, [](const Region&) {}},
                                    [&]() -> std::optional<std::string> {
                                        return std::string(*SettingsCopy::overseasCountryName(code, look.language));
                                    }, {});
            savePagePicture(page, "RegionSettings-" + suffix);
        }
        {
            LanguageSettingsPage page(*context, heldBinding(language), heldBinding(follows), [&] { return look.language; });
            savePagePicture(page, "LanguageSettings-" + suffix);
        }
        {
            GeneralSettingsPage page(*context, heldBinding(prefs));
            savePagePicture(page, "GeneralSettings-" + suffix);
        }
        {
            CalendarSettingsPage page(*context, heldBinding(prefs), {});
            savePagePicture(page, "CalendarSettings-" + suffix);
        }
        {
            NotificationSettingsPage page(*context, heldBinding(prefs), [] { return true; }, {}, {});
            savePagePicture(page, "NotificationSettings-" + suffix);
        }
        {
            AppearanceSettingsPage page(*context, heldBinding(prefs), {});
            savePagePicture(page, "AppearanceSettings-" + suffix);
        }
        {
            CountrySettingsPage page(*context, heldBinding(code));
            savePagePicture(page, "CountrySettings-" + suffix);
        }
        for (const auto state : CalendarCore::allCases<CalendarAccess::State>) {
            CalendarAccessPage page(*context, [state] { return state; }, {});
            savePagePicture(page, "CalendarAccess-" + std::string(CalendarAccess::rawValue(state)) + "-" + suffix);
        }
        {
            CalendarPickerPage page(*context, [&] { return calendars; }, heldBinding(selected), {});
            savePagePicture(page, "CalendarPicker-" + suffix);
        }
        {
            ThemeGalleryPage page(*context, ThemeGallery::Kind::themes, heldBinding(theme));
            savePagePicture(page, "ThemeGallery-" + suffix);
        }
        {
            ThemeGalleryPage page(*context, ThemeGallery::Kind::themes, heldBinding(theme));
            savePagePicture(page, "ThemeGallery-narrow-" + suffix, {250, 600});
        }
    }
}

} // namespace
