#include "SettingsViews/SettingsPages.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Editing/ReminderFormCopy.h"
#include "Foundation/ClockText.h"
#include "Holidays/HolidayCalendar.h"
#include "Holidays/HolidayStrings.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Schedule/Countdown.h"
#include "Settings/SettingsCopy.h"

#include <CalendarCore/EnumTraits.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

QString settingsName(std::string_view prefix, std::string_view raw)
{
    return qText(prefix) + QStringLiteral("-") + qText(raw);
}

// A single-choice row: its title, and the accent checkmark when it is the current value.
PlainRowButton* choiceRow(PageContext& context, std::string_view title, bool checked, QWidget* parent = nullptr)
{
    auto* row = new PlainRowButton(parent);
    row->setAccessibleName(qText(title));
    row->addItem(SkyListPage::text(context, TextStyle::body, title, false, SkyListPage::Wrap::wraps, row), 1);
    if (checked) {
        QWidget* check = SkyListPage::symbol(context, "checkmark", context.theme().accent(), row);
        check->setObjectName("checkmark");
        row->addItem(check);
    }
    return row;
}

// A switch row: the click anywhere on the row flips it.
PlainRowButton* toggleRow(PageContext& context, std::string_view title, bool on, QWidget* parent = nullptr)
{
    auto* row = new PlainRowButton(parent);
    row->setAccessibleName(qText(title));
    row->addItem(SkyListPage::text(context, TextStyle::body, title, false, SkyListPage::Wrap::wraps, row), 1);
    row->addSwitch(on, context.color(context.theme().accent()));
    return row;
}

QWidget* settingsNote(PageContext& context, std::string_view text, const char* name)
{
    auto* label = SkyListPage::text(context, TextStyle::footnote, text, true, SkyListPage::Wrap::wraps);
    label->setObjectName(name);
    return label;
}

QColor rgbaColor(std::uint32_t rgba)
{
    return QColor(static_cast<int>((rgba >> 24) & 0xFF), static_cast<int>((rgba >> 16) & 0xFF),
                  static_cast<int>((rgba >> 8) & 0xFF), static_cast<int>(rgba & 0xFF));
}

// A small filled circle.
class ColorDot : public QWidget {
public:
    ColorDot(QColor color, QWidget* parent) : QWidget(parent), m_color(color)
    {
        setFixedSize(10, 10);
        setObjectName("colorDot");
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// One gallery card: the palette's swatch, the name and the status.
class GalleryCard : public QAbstractButton {
public:
    GalleryCard(PageContext& context, ThemeGallery::Item item, bool inUse, QWidget* parent)
        : QAbstractButton(parent), m_context(context), m_item(std::move(item)), m_inUse(inUse)
    {
        setObjectName(QStringLiteral("card-") + qText(m_item.key));
        setCursor(Qt::PointingHandCursor);
        setMinimumWidth(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(qText(ThemeGallery::accessibleLabel(m_item, m_inUse, context.language())));
        // Below the swatch, the name and the status in lines as high as their text size needs.
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(2, swatchHeight + 4, 2, 2);
        column->setSpacing(0);
        m_name->setObjectName(QStringLiteral("galleryCard.name"));
        m_name->setToolTip(qText(m_item.name));
        m_status->setObjectName(QStringLiteral("galleryCard.status"));
        for (QLabel* line : {m_name, m_status}) {
            line->setTextFormat(Qt::PlainText);
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The name is elided to the card's width rather than widening it.
            line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            column->addWidget(line);
        }
        m_name->setFont(context.font(DesignTokens::TypeRole::meta));
        m_status->setFont(context.font(DesignTokens::TypeRole::badge));
        const Language language = context.language();
        m_status->setText(m_inUse ? QStringLiteral("\u2713 ") + qText(ThemeGallery::inUse(language))
                                  : qText(ThemeGallery::available(language)));
        // The list's style sheet would override a palette.
        m_status->setStyleSheet(
            QStringLiteral("QLabel { color: %1; }").arg(context.color(context.theme().accent()).name(QColor::HexArgb)));
        elideName();
    }
    [[nodiscard]] bool inUse() const noexcept { return m_inUse; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        elideName();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Appearance appearance = m_context.appearance();
        const auto color = [&](const DesignTokens::ColorPair& pair) { return QColor(qText(pair.hex(appearance))); };
        const QRectF swatch(1, 1, width() - 2, swatchHeight);
        QPainterPath shape;
        shape.addRoundedRect(swatch, 10, 10);
        painter.fillPath(shape, color(m_item.paper));
        // A faint edge, so that a swatch in the page's own colour still reads as a card.
        QColor edge = palette().color(QPalette::WindowText);
        edge.setAlphaF(0.18F);
        painter.setPen(QPen(edge, 1));
        painter.drawPath(shape);
        const qreal inner = swatch.width() - 20;
        painter.setPen(Qt::NoPen);
        painter.setBrush(color(m_item.accent));
        painter.drawEllipse(QRectF(11, 11, 8, 8));
        painter.setBrush(color(m_item.ink));
        painter.drawRoundedRect(QRectF(23, 12, inner - 12, 6), 2, 2);
        QColor faded = color(m_item.ink);
        faded.setAlphaF(0.55F);
        painter.setBrush(faded);
        painter.drawRoundedRect(QRectF(11, 23, inner, 5), 2, 2);
        painter.setBrush(color(m_item.accent));
        painter.drawRoundedRect(QRectF(11, 32, 34, 5), 2, 2);
        const QColor accent = m_context.color(m_context.theme().accent());
        if (m_inUse) {
            painter.setPen(QPen(accent, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(swatch.adjusted(1, 1, -1, -1), 9, 9);
        }
    }

private:
    static constexpr int swatchHeight = 68;

    void elideName()
    {
        const int room = std::max(0, width() - 4);
        m_name->setText(m_name->fontMetrics().elidedText(qText(m_item.name), Qt::ElideRight, room));
    }

    PageContext& m_context;
    ThemeGallery::Item m_item;
    bool m_inUse;
    QLabel* const m_name = new QLabel(this);
    QLabel* const m_status = new QLabel(this);
};

} // namespace

void SettingsListPage::start(std::function<std::string_view(Language)> title)
{
    context().follow(this, [this, title = std::move(title)] {
        setTitle(title(context().language()));
        render();
    });
}

SettingsIndexView::SettingsIndexView(PageContext& context, std::function<std::vector<SettingsIndexModel::Row>()> rows,
                                     std::function<void(SettingsIndexModel::Destination)> onSelect, QWidget* parent)
    : SettingsListPage(context, parent), m_rows(std::move(rows)), m_onSelect(std::move(onSelect))
{
    setObjectName("settingsIndex");
    start(SettingsCopy::moreTitle);
}

void SettingsIndexView::build(ThemedListView& list)
{
    const std::vector<SettingsIndexModel::Row> rows = m_rows ? m_rows() : std::vector<SettingsIndexModel::Row>{};
    for (const auto group : {SettingsIndexModel::Group::account, SettingsIndexModel::Group::inbox,
                             SettingsIndexModel::Group::settings, SettingsIndexModel::Group::permission,
                             SettingsIndexModel::Group::trust, SettingsIndexModel::Group::feedback}) {
        bool started = false;
        for (const SettingsIndexModel::Row& row : rows) {
            if (row.group != group)
                continue;
            if (!std::exchange(started, true))
                list.addSection({});
            auto* button = new PlainRowButton;
            button->setObjectName(settingsName("row", row.id()));
            button->setAccessibleName(qText(row.title));
            button->addItem(text(context(), TextStyle::body, row.title, false, Wrap::wraps, button), 1);
            if (row.value) {
                auto* value = text(context(), TextStyle::body, *row.value, true, Wrap::none, button);
                value->setObjectName("value");
                button->addItem(value);
            }
            if (row.badge > 0) {
                auto* badge = new QLabel(QString::number(row.badge), button);
                badge->setObjectName("badge");
                badge->setAccessibleName(qText(SettingsCopy::unreadCount(row.badge, context().language())));
                badge->setFont(context().font(DesignTokens::TypeRole::badge));
                badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 8px; padding: 0px 7px; }")
                                         .arg(context().color(context().theme().accent()).name(),
                                              context().color(context().theme().onAccent()).name()));
                button->addItem(badge);
            }
            button->addItem(symbol(context(), "chevron.right", DynamicColor::labelSecondary(), button));
            connect(button, &QAbstractButton::clicked, this, [this, destination = row.destination] {
                if (m_onSelect)
                    m_onSelect(destination);
            });
            list.addRow(button);
        }
    }
}

RegionSettingsPage::RegionSettingsPage(PageContext& context, SettingBinding<Region> region,
                                       std::function<std::optional<std::string>()> overseasCountryName,
                                       std::function<void()> onPickCountry, QWidget* parent)
    : SettingsListPage(context, parent),
      m_region(std::move(region)),
      m_countryName(std::move(overseasCountryName)),
      m_onPickCountry(std::move(onPickCountry))
{
    setObjectName("regionSettings");
    start(SettingsCopy::regionTitle);
}

void RegionSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const bool spaced = language == Language::en || language == Language::ko;
    const std::string explanation = SettingsCopy::regionNote(language) + (spaced ? " " : "")
                                    + HolidayStrings{language}.regionSentence(HolidayCalendar::supportedRegions);
    list.addSection({});
    list.addRow(settingsNote(context(), explanation, "regionNote"));
    list.addSection({});
    const Region current = m_region.get();
    for (const Region region : CalendarCore::allCases<Region>) {
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("region-%1").arg(static_cast<int>(region)));
        row->setAccessibleName(qText(SettingsCopy::regionName(region, language)));
        row->addItem(text(context(), TextStyle::body, SettingsCopy::regionName(region, language), false, Wrap::none, row), 1);
        if (region == Region::overseas)
            if (const auto country = m_countryName ? m_countryName() : std::nullopt) {
                auto* name = text(context(), TextStyle::body, *country, true, Wrap::none, row);
                name->setObjectName("country");
                row->addItem(name);
                row->addItem(symbol(context(), "chevron.right", DynamicColor::labelSecondary(), row));
            }
        if (region == current) {
            QWidget* check = symbol(context(), "checkmark", context().theme().accent(), row);
            check->setObjectName("checkmark");
            row->addItem(check);
        }
        connect(row, &QAbstractButton::clicked, this, [this, region] {
            m_region.set(region);
            if (region == Region::overseas && m_onPickCountry)
                m_onPickCountry();
            render();
        });
        list.addRow(row);
    }
}

LanguageSettingsPage::LanguageSettingsPage(PageContext& context, SettingBinding<Language> language,
                                           SettingBinding<bool> followsSystem, std::function<Language()> deviceDefault,
                                           QWidget* parent)
    : SettingsListPage(context, parent),
      m_language(std::move(language)),
      m_follows(std::move(followsSystem)),
      m_deviceDefault(std::move(deviceDefault))
{
    setObjectName("languageSettings");
    start(SettingsCopy::languageTitle);
}

void LanguageSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    list.addSection({});
    list.addRow(settingsNote(context(), SettingsCopy::languageNote(language), "languageNote"));
    list.addSection({});
    const Language current = m_language.get();
    for (const Language option : {Language::zhHant, Language::zhHK, Language::zhHans, Language::en, Language::ja, Language::ko}) {
        auto* row = choiceRow(context(), SettingsCopy::languageName(option, language), option == current);
        row->setObjectName(settingsName("language", rawValue(option)));
        connect(row, &QAbstractButton::clicked, this, [this, option] {
            // The switch first: a new language rebuilds the pages, which then read it as it is.
            m_follows.set(false);
            m_language.set(option);
            render();
        });
        list.addRow(row);
    }
    list.addSection({});
    const bool follows = m_follows.get();
    auto* row = toggleRow(context(), SettingsCopy::followSystem(language), follows);
    row->setObjectName("followSystem");
    connect(row, &QAbstractButton::clicked, this, [this] {
        const bool follows = !m_follows.get();
        m_follows.set(follows);
        if (follows && m_deviceDefault)
            m_language.set(m_deviceDefault());
        render();
    });
    list.addRow(row);
}

namespace {

// One section of single-choice rows over a field of the preferences.
template <class E>
void choiceSection(SettingsListPage& page, PageContext& context, ThemedListView& list, std::string_view header,
                   SettingBinding<AppPreferences>& prefs, E AppPreferences::*field,
                   std::string_view (*name)(E, Language) noexcept, const char* prefix, std::function<void()> rerender)
{
    list.addSection(qText(header));
    const AppPreferences current = prefs.get();
    for (const E value : CalendarCore::allCases<E>) {
        auto* row = choiceRow(context, name(value, context.language()), current.*field == value);
        row->setObjectName(settingsName(prefix, CalendarCore::rawValue(value)));
        QObject::connect(row, &QAbstractButton::clicked, &page, [&prefs, field, value, rerender] {
            AppPreferences changed = prefs.get();
            changed.*field = value;
            prefs.set(changed);
            rerender();
        });
        list.addRow(row);
    }
}

void toggleField(SettingsListPage& page, PageContext& context, ThemedListView& list, std::string_view title,
                 SettingBinding<AppPreferences>& prefs, bool AppPreferences::*field, const char* name,
                 std::function<void()> rerender)
{
    auto* row = toggleRow(context, title, prefs.get().*field);
    row->setObjectName(name);
    QObject::connect(row, &QAbstractButton::clicked, &page, [&prefs, field, rerender] {
        AppPreferences changed = prefs.get();
        changed.*field = !(changed.*field);
        prefs.set(changed);
        rerender();
    });
    list.addRow(row);
}

} // namespace

GeneralSettingsPage::GeneralSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs, QWidget* parent)
    : SettingsListPage(context, parent), m_prefs(std::move(prefs))
{
    setObjectName("generalSettings");
    start(SettingsCopy::generalTitle);
}

void GeneralSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const auto again = [this] { render(); };
    choiceSection(*this, context(), list, SettingsCopy::firstWeekdayHeader(language), m_prefs,
                  &AppPreferences::firstWeekday, SettingsCopy::firstWeekdayName, "firstWeekday", again);
    choiceSection(*this, context(), list, SettingsCopy::timeFormatHeader(language), m_prefs, &AppPreferences::clockStyle,
                  SettingsCopy::clockStyleName, "clockStyle", again);
    choiceSection(*this, context(), list, SettingsCopy::weekNumbersHeader(language), m_prefs,
                  &AppPreferences::weekNumbering, SettingsCopy::weekNumberingName, "weekNumbering", again);
}

CalendarSettingsPage::CalendarSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs,
                                           std::function<void()> onDataNotes, QWidget* parent)
    : SettingsListPage(context, parent), m_prefs(std::move(prefs)), m_onDataNotes(std::move(onDataNotes))
{
    setObjectName("calendarSettings");
    start(SettingsCopy::calendarSettingsTitle);
}

void CalendarSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const auto again = [this] { render(); };
    list.addSection(qText(SettingsCopy::subslotTitle(language)));
    toggleField(*this, context(), list, SettingsCopy::solarTermNameLabel(language), m_prefs, &AppPreferences::showSolarTermName,
                "showSolarTermName", again);
    toggleField(*this, context(), list, SettingsCopy::festivalLabel(language), m_prefs, &AppPreferences::showFestivalAbbr,
                "showFestivalAbbr", again);
    toggleField(*this, context(), list, SettingsCopy::lunarDayLabel(language), m_prefs, &AppPreferences::showLunarDay,
                "showLunarDay", again);
    list.addRow(settingsNote(context(), SettingsCopy::subslotNote(language), "subslotNote"));
    list.addSection(qText(SettingsCopy::dayDetailHeader(language)));
    toggleField(*this, context(), list, SettingsCopy::showSolarTermMomentTitle(language), m_prefs,
                &AppPreferences::showSolarTermMoment, "showSolarTermMoment", again);
    toggleField(*this, context(), list, SettingsCopy::monthCommandLabel(language), m_prefs, &AppPreferences::showMonthCommand,
                "showMonthCommand", again);
    toggleField(*this, context(), list, CountdownStrings{language}.nextTermSetting(), m_prefs,
                &AppPreferences::showTermCountdown, "showTermCountdown", again);
    toggleField(*this, context(), list, SettingsCopy::expandAdvancedDrawerTitle(language), m_prefs,
                &AppPreferences::expandAdvancedDrawer, "expandAdvancedDrawer", again);
    list.addSection({});
    auto* data = chevronRow(context(), SettingsCopy::computedOnDevice(language));
    data->setObjectName("dataNotes");
    connect(data, &QAbstractButton::clicked, this, [this] {
        if (m_onDataNotes)
            m_onDataNotes();
    });
    list.addRow(data);
}

std::vector<std::int64_t> NotificationSettingsPage::triggerTimeChoices()
{
    std::vector<std::int64_t> out;
    for (std::int64_t minutes = 0; minutes < 1440; minutes += 30)
        out.push_back(minutes);
    return out;
}

NotificationSettingsPage::NotificationSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs,
                                                   std::function<bool()> permissionDenied,
                                                   std::function<void()> onAllowNotifications,
                                                   std::function<void()> onAstronomy, QWidget* parent)
    : SettingsListPage(context, parent),
      m_prefs(std::move(prefs)),
      m_denied(std::move(permissionDenied)),
      m_onAllow(std::move(onAllowNotifications)),
      m_onAstronomy(std::move(onAstronomy))
{
    setObjectName("notificationSettings");
    start(SettingsCopy::notificationsTitle);
}

void NotificationSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const AppPreferences prefs = m_prefs.get();
    if (m_denied && m_denied()) {
        list.addSection({});
        auto* block = new QWidget;
        block->setObjectName("permissionNotice");
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 2, 0, 2);
        column->setSpacing(6);
        auto* title = text(context(), TextStyle::callout, SettingsCopy::notificationsOffTitle(language), false, Wrap::wraps, block);
        title->weight(QFont::Medium);
        column->addWidget(title);
        column->addWidget(text(context(), TextStyle::footnote, SettingsCopy::notificationsOffNote(language), true,
                               Wrap::wraps, block));
        auto* allow = accentButton(context(), SettingsCopy::allowNotifications(language), block);
        allow->setObjectName("allowNotifications");
        connect(allow, &QAbstractButton::clicked, this, [this] {
            if (m_onAllow)
                m_onAllow();
        });
        column->addWidget(allow, 0, Qt::AlignLeft);
        list.addRow(block);
    }
    const auto again = [this] { render(); };
    list.addSection({});
    toggleField(*this, context(), list, SettingsCopy::reminderNotificationsTitle(language), m_prefs,
                &AppPreferences::reminderNotificationsEnabled, "reminderNotifications", again);
    const auto picker = [&](std::string_view title, const char* name, const std::vector<std::pair<std::int64_t, std::string>>& entries,
                            std::int64_t current, std::int64_t AppPreferences::*field) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(text(context(), TextStyle::body, title, false, Wrap::none, row), 1);
        auto* box = new QComboBox(row);
        box->setObjectName(name);
        int index = -1;
        for (const auto& [value, label] : entries) {
            box->addItem(qText(label), QVariant::fromValue<qlonglong>(value));
            if (value == current)
                index = box->count() - 1;
        }
        // A stored value outside the choices stays as it is until the user picks one.
        box->setCurrentIndex(index);
        connect(box, &QComboBox::activated, this, [this, box, field](int chosen) {
            AppPreferences changed = m_prefs.get();
            changed.*field = box->itemData(chosen).toLongLong();
            m_prefs.set(changed);
        });
        line->addWidget(box);
        list.addRow(row);
    };
    std::vector<std::pair<std::int64_t, std::string>> times;
    for (const std::int64_t minutes : triggerTimeChoices())
        times.emplace_back(minutes, clockText(minutes, language));
    picker(SettingsCopy::defaultTimeTitle(language), "defaultTime", times, prefs.defaultTriggerTimeMinutes,
           &AppPreferences::defaultTriggerTimeMinutes);
    std::vector<std::pair<std::int64_t, std::string>> leads;
    for (const std::int64_t days : leadDayChoices)
        leads.emplace_back(days, days == 0 ? std::string(SettingsCopy::sameDay(language)) : ReminderCopy::dayCount(days, language));
    picker(SettingsCopy::defaultLeadTitle(language), "defaultLead", leads, prefs.defaultLeadDays, &AppPreferences::defaultLeadDays);
    list.addRow(settingsNote(context(), SettingsCopy::reminderDefaultsNote(language), "reminderDefaultsNote"));
    list.addSection({});
    toggleField(*this, context(), list, SettingsCopy::solarTermAlertsTitle(language), m_prefs,
                &AppPreferences::solarTermNotificationsEnabled, "solarTermAlerts", again);
    list.addSection({});
    auto* astronomy = chevronRow(context(), SettingsCopy::astroAlertsTitle(language));
    astronomy->setObjectName("astroAlerts");
    connect(astronomy, &QAbstractButton::clicked, this, [this] {
        if (m_onAstronomy)
            m_onAstronomy();
    });
    list.addRow(astronomy);
    if (m_onAppNotifications) {
        auto* notices = chevronRow(context(), m_appNotificationsTitle);
        notices->setObjectName("appNotifications");
        connect(notices, &QAbstractButton::clicked, this, [this] { m_onAppNotifications(); });
        list.addRow(notices);
    }
}

void NotificationSettingsPage::setAppNotificationsLink(std::string title, std::function<void()> open)
{
    m_appNotificationsTitle = std::move(title);
    m_onAppNotifications = std::move(open);
    render();
}

AppearanceSettingsPage::AppearanceSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs,
                                               std::function<void()> onThemes, QWidget* parent)
    : SettingsListPage(context, parent), m_prefs(std::move(prefs)), m_onThemes(std::move(onThemes))
{
    setObjectName("appearanceSettings");
    start(SettingsCopy::appearanceTitle);
}

void AppearanceSettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const auto again = [this] { render(); };
    choiceSection(*this, context(), list, SettingsCopy::appearanceHeader(language), m_prefs,
                  &AppPreferences::appearanceMode, SettingsCopy::appearanceModeName, "appearanceMode", again);
    choiceSection(*this, context(), list, SettingsCopy::textSizeHeader(language), m_prefs, &AppPreferences::textSize,
                  SettingsCopy::textSizeName, "textSize", again);
    list.addRow(settingsNote(context(), SettingsCopy::textSizeNote(language), "textSizeNote"));
    list.addSection({});
    auto* themes = chevronRow(context(), SettingsCopy::themesEntry(language));
    themes->setObjectName("themes");
    connect(themes, &QAbstractButton::clicked, this, [this] {
        if (m_onThemes)
            m_onThemes();
    });
    list.addRow(themes);
}

CountrySettingsPage::CountrySettingsPage(PageContext& context, SettingBinding<RegionCode> code, QWidget* parent)
    : SettingsListPage(context, parent), m_code(std::move(code))
{
    setObjectName("countrySettings");
    start(SettingsCopy::countryPageTitle);
}

void CountrySettingsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    list.addSection({});
    list.addRow(settingsNote(context(), SettingsCopy::changeAnytimeNote(language), "changeAnytimeNote"));
    list.addSection({});
    const RegionCode current = m_code.get();
    for (const RegionCode code : overseasCountries) {
        auto* row = choiceRow(context(), SettingsCopy::countryName(code, language), code == current);
        row->setObjectName(settingsName("country", rawValue(code)));
        connect(row, &QAbstractButton::clicked, this, [this, code] {
            m_code.set(code);
            render();
        });
        list.addRow(row);
    }
}

CalendarAccessPage::CalendarAccessPage(PageContext& context, std::function<CalendarAccess::State()> state,
                                       CalendarAccessActions actions, QWidget* parent)
    : SettingsListPage(context, parent), m_state(std::move(state)), m_actions(std::move(actions))
{
    setObjectName("calendarAccess");
    start(CalendarCopy::importCardTitle);
}

void CalendarAccessPage::build(ThemedListView& list)
{
    using State = CalendarAccess::State;
    const Language language = context().language();
    const State state = m_state ? m_state() : State::notDetermined;
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(4, 8, 4, 8);
    column->setSpacing(6);
    auto* title = text(context(), TextStyle::title2, CalendarCopy::introTitle(language), false, Wrap::wraps, header);
    title->weight(QFont::DemiBold);
    column->addWidget(title);
    column->addWidget(text(context(), TextStyle::footnote, CalendarCopy::introSubtitle(language), true, Wrap::wraps, header));
    list.addSection({});
    list.addRow(header);
    list.addSection({});
    for (const CalendarCopy::Explanation& item : CalendarCopy::explanations(language)) {
        auto* entry = new QWidget;
        auto* lines = new QVBoxLayout(entry);
        lines->setContentsMargins(0, 2, 0, 2);
        lines->setSpacing(4);
        auto* itemTitle = text(context(), TextStyle::callout, item.title, false, Wrap::wraps, entry);
        itemTitle->weight(QFont::Medium);
        lines->addWidget(itemTitle);
        lines->addWidget(text(context(), TextStyle::footnote, item.body, true, Wrap::wraps, entry));
        list.addRow(entry);
    }
    if (state == State::restricted)
        list.addRow(settingsNote(context(), CalendarCopy::restrictedNotice(language), "restrictedNotice"));
    auto* actions = new QWidget;
    actions->setObjectName("actions");
    auto* buttons = new QVBoxLayout(actions);
    buttons->setSpacing(10);
    const QColor accent = context().color(context().theme().accent());
    const QColor onAccent = context().color(context().theme().onAccent());
    const auto button = [&](std::string_view title, const char* name, bool prominent, const std::function<void()>& action) {
        auto* push = new QPushButton(qText(title), actions);
        push->setObjectName(name);
        push->setMinimumHeight(34);
        if (prominent)
            push->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 6px 16px; }")
                                    .arg(accent.name(), onAccent.name()));
        connect(push, &QPushButton::clicked, this, [action] {
            if (action)
                action();
        });
        buttons->addWidget(push);
    };
    switch (CalendarAccess::primaryAction(state)) {
    case CalendarAccess::PrimaryAction::requestAccess:
        button(CalendarCopy::continueTitle(language), "continue", true, m_actions.onRequestAccess);
        button(CalendarCopy::notNowTitle(language), "notNow", false, m_actions.onNotNow);
        break;
    case CalendarAccess::PrimaryAction::pickCalendars:
        button(CalendarCopy::calendarsToShow(language), "pickCalendars", true, m_actions.onPickCalendars);
        break;
    case CalendarAccess::PrimaryAction::openSystemSettings:
        if (state == State::restricted)
            button(CalendarCopy::chooseFolder(language), "chooseFolder", true, m_actions.onChooseFolder);
        else
            button(CalendarCopy::openSettings(language), "openSettings", true, m_actions.onOpenSettings);
        break;
    }
    list.addSection({});
    list.addRow(actions);
}

CalendarPickerPage::CalendarPickerPage(PageContext& context, std::function<std::vector<PickerCalendar>()> calendars,
                                       SettingBinding<std::set<std::string>> selected, std::function<void()> onDone,
                                       QWidget* parent)
    : SettingsListPage(context, parent),
      m_calendars(std::move(calendars)),
      m_selected(std::move(selected)),
      m_onDone(std::move(onDone))
{
    setObjectName("calendarPicker");
    QToolButton* doneButton = addToolbarButton("checkmark");
    doneButton->setObjectName("done");
    m_done = doneButton;
    connect(doneButton, &QToolButton::clicked, this, [this] {
        if (m_onDone)
            m_onDone();
    });
    start(CalendarCopy::calendarsToShow);
}

void CalendarPickerPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const std::vector<PickerCalendar> calendars = m_calendars ? m_calendars() : std::vector<PickerCalendar>{};
    const std::set<std::string> selected = m_selected.get();
    if (m_done)
        m_done->setText(qText(CalendarCopy::done(language)));
    list.addSection({});
    list.addRow(settingsNote(context(), CalendarCopy::readOnlyNote(language), "readOnlyNote"));
    for (const CalendarPicker::Group& group : CalendarPicker::groups(calendars)) {
        list.addSection(qText(group.account));
        for (const PickerCalendar& calendar : group.calendars) {
            auto* row = new PlainRowButton;
            row->setObjectName(QStringLiteral("calendar-") + qText(calendar.id));
            row->setAccessibleName(qText(calendar.title));
            if (calendar.colorHex)
                row->addItem(new ColorDot(rgbaColor(CalendarPicker::dotColor(*calendar.colorHex)), row));
            row->addItem(text(context(), TextStyle::body, calendar.title, false, Wrap::none, row), 1);
            if (selected.contains(calendar.id)) {
                QWidget* check = symbol(context(), "checkmark", context().theme().accent(), row);
                check->setObjectName("checkmark");
                row->addItem(check);
            }
            connect(row, &QAbstractButton::clicked, this, [this, id = calendar.id] {
                std::set<std::string> changed = m_selected.get();
                if (!changed.erase(id))
                    changed.insert(id);
                m_selected.set(changed);
                render();
            });
            list.addRow(row);
        }
    }
    list.addSection({});
    auto* all = choiceRow(context(), CalendarCopy::selectAll(language), false);
    all->setObjectName("selectAll");
    connect(all, &QAbstractButton::clicked, this, [this] {
        std::set<std::string> ids;
        for (const PickerCalendar& calendar : m_calendars ? m_calendars() : std::vector<PickerCalendar>{})
            ids.insert(calendar.id);
        m_selected.set(ids);
        render();
    });
    list.addRow(all);
    auto* none = choiceRow(context(), CalendarCopy::deselectAll(language), false);
    none->setObjectName("deselectAll");
    connect(none, &QAbstractButton::clicked, this, [this] {
        m_selected.set({});
        render();
    });
    list.addRow(none);
    list.addRow(settingsNote(context(), CalendarCopy::deselectAllNote(language), "deselectAllNote"));
}

ThemeGalleryPage::ThemeGalleryPage(PageContext& context, ThemeGallery::Kind kind, SettingBinding<std::string> selection,
                                   QWidget* parent)
    : SettingsListPage(context, parent), m_kind(kind), m_selection(std::move(selection))
{
    setObjectName(kind == ThemeGallery::Kind::themes ? "themeGallery" : "iconGallery");
    start([kind](Language language) { return ThemeGallery::title(kind, language); });
}

void ThemeGalleryPage::resizeEvent(QResizeEvent* event)
{
    SettingsListPage::resizeEvent(event);
    if (ThemeGallery::columns(event->size().width() - 64) != m_columns)
        render();
}

void ThemeGalleryPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const std::vector<ThemeGallery::Item> items =
        m_kind == ThemeGallery::Kind::themes ? ThemeGallery::themeItems(language) : ThemeGallery::iconItems(language);
    m_columns = ThemeGallery::columns(width() - 64);
    const std::string current = m_selection.get();
    auto* grid = new QWidget;
    grid->setObjectName("grid");
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(12);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* card = new GalleryCard(context(), items[i], items[i].key == current, grid);
        connect(card, &QAbstractButton::clicked, this, [this, key = items[i].key] {
            m_selection.set(key);
            render();
        });
        layout->addWidget(card, static_cast<int>(i) / m_columns, static_cast<int>(i) % m_columns);
    }
    list.addSection({});
    list.addRow(grid);
}

} // namespace VeltraneUI
