#include "SkyPages/SunTimesPage.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/SunTimesText.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"
#include "Sky/SkyPagesCopy.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

constexpr int headerSpacing = 6;
constexpr int pairSpacing = 12;
constexpr int cellSpacing = 4;
constexpr int stackSpacing = 4;
constexpr int noteSpacing = 8;
constexpr int rowInset = 2;

QVBoxLayout* sunColumn(QWidget* owner, int spacing)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, rowInset, 0, rowInset);
    column->setSpacing(spacing);
    column->setAlignment(Qt::AlignTop);
    return column;
}

} // namespace

std::string_view SunTimesPage::currentLocationTitle(Language language) { return SkyPagesCopy::sunCurrentLocationTitle(language); }
std::string_view SunTimesPage::pickCityText(Language language) { return SkyPagesCopy::sunPickCity(language); }
std::string_view SunTimesPage::addCityText(Language language) { return SkyPagesCopy::sunAddCity(language); }
std::string_view SunTimesPage::openSettingsText(Language language) { return SkyPagesCopy::sunOpenSettings(language); }
std::string_view SunTimesPage::sunriseLabel(Language language) { return SkyPagesCopy::sunSunrise(language); }
std::string_view SunTimesPage::sunsetLabel(Language language) { return SkyPagesCopy::sunSunset(language); }
std::string_view SunTimesPage::daylightLabel(Language language) { return SkyPagesCopy::sunDaylight(language); }
std::string_view SunTimesPage::solarNoonLabel(Language language) { return SkyPagesCopy::sunSolarNoon(language); }
std::string_view SunTimesPage::midnightSunText(Language language) { return SunTimesCopy::midnightSun(language); }
std::string_view SunTimesPage::polarNightText(Language language) { return SunTimesCopy::polarNight(language); }
std::string_view SunTimesPage::astronomyAlertsTitle(Language language) { return SkyPagesCopy::sunAlertsTitle(language); }
std::string_view SunTimesPage::removeCityText(Language language) { return SkyPagesCopy::sunRemoveCity(language); }

SunTimesPage::SunTimesPage(PageContext& context, SunTimesPageInputs inputs, SunTimesPageActions actions, QWidget* parent)
    : SkyListPage(context, parent), m_inputs(std::move(inputs)), m_actions(std::move(actions))
{
    setObjectName("sunTimesPage");
    QToolButton* add = addToolbarButton("plus");
    add->setObjectName("addCityToolbar");
    connect(add, &QToolButton::clicked, this, [this] { call(m_actions.onAddCity); });
    context.follow(this, [this, add] {
        setTitle(SunTimesCopy::multiCityTitle(this->context().language()));
        add->setText(qText(addCityText(this->context().language())));
        render();
    });
}

void SunTimesPage::setInputs(SunTimesPageInputs inputs)
{
    m_inputs = std::move(inputs);
    render();
}

void SunTimesPage::call(const std::function<void()>& action) const
{
    if (action)
        action();
}

City SunTimesPage::effectivePrimaryCity(const SunTimesPageInputs& inputs)
{
    if (inputs.primarySource == LocationAccess::PrimarySource::currentLocation && inputs.liveCoordinate)
        return City{std::string(currentLocationKey), inputs.liveCoordinate->latitude, inputs.liveCoordinate->longitude,
                    inputs.liveCoordinate->timeZoneID};
    return inputs.primaryCity;
}

std::vector<SunTimesModel::CityTimes> SunTimesPage::addedTimes() const
{
    return SunTimesModel::additional(m_inputs.savedCities, m_inputs.date);
}

bool SunTimesPage::showsPolarSection() const
{
    std::vector<SunTimesModel::CityTimes> all{SunTimesModel::primary(effectivePrimaryCity(m_inputs), m_inputs.date)};
    for (auto& times : addedTimes())
        all.push_back(std::move(times));
    return SunTimesModel::showsPolarNote(all);
}

std::int64_t SunTimesPage::viewerOffsetMinutes() const
{
    if (m_inputs.viewerOffsetMinutes)
        return *m_inputs.viewerOffsetMinutes;
    return SunTimesModel::viewerOffsetMinutes(m_inputs.date, context().policy().timeZone());
}

void SunTimesPage::removeCities(const std::set<std::size_t>& positions)
{
    for (const std::size_t position : positions) {
        const auto shown = addedTimes();
        if (position >= shown.size())
            continue;
        if (m_actions.onRemoveCity)
            m_actions.onRemoveCity(shown[position].cityKey);
    }
}

std::string SunTimesPage::daylightLine(const SunTimesModel::CityTimes& times) const
{
    const Language language = context().language();
    const auto parts = SunTimesModel::daylightParts(times.daylightMinutes);
    std::string line(daylightLabel(language));
    line += ' ';
    line += SunTimesCopy::daylightText(parts.hours, parts.minutes, language);
    line += "\u3000";
    line += solarNoonLabel(language);
    line += ' ';
    line += SunTimesCopy::clockText(times.solarNoon, m_inputs.clockStyle, language).value_or("—");
    return line;
}

QWidget* SunTimesPage::timeCell(std::string_view label, std::optional<std::int64_t> minutes, QWidget* parent)
{
    const Language language = context().language();
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(cellSpacing);
    row->addWidget(text(context(), TextStyle::footnote, label, true, Wrap::none, cell), 0, Qt::AlignVCenter);
    const auto clock = SunTimesCopy::clockText(minutes, m_inputs.clockStyle, language);
    if (!clock) {
        row->addWidget(text(context(), TextStyle::callout, "—", false, Wrap::none, cell), 0, Qt::AlignVCenter);
        return cell;
    }
    auto* time = text(context(), TextStyle::callout, *clock, false, Wrap::none, cell);
    time->setObjectName("clock");
    row->addWidget(time, 0, Qt::AlignVCenter);
    if (const auto parts = SunTimesModel::clockParts(minutes))
        if (const auto mark = SunTimesCopy::dayOffsetText(parts->dayOffset, language)) {
            auto* offset = text(context(), TextStyle::caption2, *mark, true, Wrap::none, cell);
            offset->setObjectName("dayOffset");
            row->addWidget(offset, 0, Qt::AlignVCenter);
        }
    return cell;
}

QWidget* SunTimesPage::rowHeader(const SunTimesModel::CityTimes& times, std::optional<std::string_view> title, QWidget* parent)
{
    const Language language = context().language();
    auto* header = new QWidget(parent);
    header->setObjectName("rowHeader");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(headerSpacing);
    if (times.cityKey == currentLocationKey) {
        auto* name = text(context(), TextStyle::callout, title.value_or(""), false, Wrap::none, header);
        name->weight(QFont::DemiBold);
        name->setObjectName("cityName");
        row->addWidget(name, 0, Qt::AlignVCenter);
    } else {
        // A city's name is shown as plain text, never as markup.
        auto* name = text(context(), TextStyle::callout, SunTimesCopy::cityName(times.cityKey, language), false,
                          Wrap::none, header);
        name->weight(QFont::DemiBold);
        name->setObjectName("cityName");
        row->addWidget(name, 0, Qt::AlignVCenter);
        if (title) {
            auto* note = text(context(), TextStyle::footnote, "· " + std::string(*title), true, Wrap::none, header);
            note->setObjectName("rowTitle");
            row->addWidget(note, 0, Qt::AlignVCenter);
        }
    }
    row->addStretch(1);
    if (const auto offset = SunTimesCopy::offsetText(times.utcOffsetMinutes - viewerOffsetMinutes(), language)) {
        auto* difference = text(context(), TextStyle::caption, *offset, true, Wrap::none, header);
        difference->setObjectName("offset");
        row->addWidget(difference, 0, Qt::AlignVCenter);
    }
    return header;
}

QWidget* SunTimesPage::cityRow(const SunTimesModel::CityTimes& times, std::optional<std::string_view> title)
{
    const Language language = context().language();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("city-") + qText(times.cityKey));
    auto* column = sunColumn(row, stackSpacing);
    column->addWidget(rowHeader(times, title, row));
    switch (times.polarState) {
    case SunTimesModel::PolarState::normal: {
        auto* pair = new QWidget(row);
        auto* line = new QHBoxLayout(pair);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(pairSpacing);
        line->addWidget(timeCell(sunriseLabel(language), times.sunrise, pair));
        line->addWidget(timeCell(sunsetLabel(language), times.sunset, pair));
        line->addStretch(1);
        column->addWidget(pair);
        auto* daylight = text(context(), TextStyle::footnote, daylightLine(times), true, Wrap::wraps, row);
        daylight->setObjectName("daylight");
        column->addWidget(daylight);
        break;
    }
    case SunTimesModel::PolarState::midnightSun:
    case SunTimesModel::PolarState::polarNight: {
        const bool midnightSun = times.polarState == SunTimesModel::PolarState::midnightSun;
        auto* polar = text(context(), TextStyle::callout, midnightSun ? midnightSunText(language) : polarNightText(language),
                           false, Wrap::wraps, row);
        polar->setObjectName("polarState");
        column->addWidget(polar);
        break;
    }
    }
    return row;
}

void SunTimesPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const auto& date = m_inputs.date;

    list.addSection({});
    auto* dateLine = text(context(), TextStyle::callout, SunTimesCopy::dateLine(date.year, date.month, date.day, language),
                          true, Wrap::none);
    dateLine->setObjectName("dateLine");
    list.addRow(dateLine);

    // The current city, then the location controls.
    list.addSection(qText(SunTimesCopy::currentCityHeader(language)));
    const bool usesLocation = m_inputs.primarySource == LocationAccess::PrimarySource::currentLocation;
    const std::optional<std::string_view> primaryTitle =
        usesLocation ? std::optional(currentLocationTitle(language)) : std::nullopt;
    list.addRow(cityRow(SunTimesModel::primary(effectivePrimaryCity(m_inputs), date), primaryTitle));
    if (LocationAccess::showsUseCurrentLocationButton(m_inputs.locationState, m_inputs.primarySource)) {
        auto* button = accentButton(context(), SunTimesCopy::useCurrentLocationTitle(language));
        button->setObjectName("useCurrentLocation");
        connect(button, &QAbstractButton::clicked, this, [this] { call(m_actions.onUseCurrentLocation); });
        list.addRow(button);
    }
    if (LocationAccess::showsFixFailedNote(m_inputs.locationFixFailed, m_inputs.primarySource)) {
        auto* note = text(context(), TextStyle::footnote, SunTimesCopy::fixFailedNote(language), true, Wrap::wraps);
        note->setObjectName("fixFailedNote");
        list.addRow(note);
    }
    if (LocationAccess::showsDegradedNote(m_inputs.locationState)) {
        auto* block = new QWidget;
        block->setObjectName("degradedNotes");
        auto* column = sunColumn(block, noteSpacing);
        const bool restricted = m_inputs.locationState == LocationAccess::State::restricted;
        auto* note = text(context(), TextStyle::footnote,
                          restricted ? SunTimesCopy::restrictedNote(language) : SunTimesCopy::deniedNote(language), true,
                          Wrap::wraps, block);
        note->setObjectName(restricted ? "restrictedNote" : "deniedNote");
        column->addWidget(note);
        auto* open = accentButton(context(), openSettingsText(language), block);
        open->setObjectName("openSystemSettings");
        connect(open, &QAbstractButton::clicked, this, [this] { call(m_actions.onOpenSystemSettings); });
        column->addWidget(open, 0, Qt::AlignLeft);
        list.addRow(block);
    }
    auto* pick = accentButton(context(), pickCityText(language));
    pick->setObjectName("pickCity");
    connect(pick, &QAbstractButton::clicked, this, [this] { call(m_actions.onPickCity); });
    list.addRow(pick);

    // The added cities, each with its remove button (the desktop's delete action of a row).
    list.addSection(qText(SunTimesCopy::addedCitiesHeader(language)));
    const auto added = addedTimes();
    for (std::size_t position = 0; position < added.size(); ++position) {
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(cityRow(added[position], std::nullopt), 1);
        auto* remove = new QToolButton(holder);
        remove->setObjectName(QStringLiteral("remove-") + qText(added[position].cityKey));
        remove->setAutoRaise(true);
        remove->setToolTip(qText(removeCityText(language)));
        remove->setAccessibleName(qText(removeCityText(language)));
        remove->setIcon(SymbolIcons::tintedIcon("trash", context().color(DynamicColor::labelSecondary())));
        connect(remove, &QToolButton::clicked, this, [this, position] { removeCities({position}); });
        line->addWidget(remove, 0, Qt::AlignVCenter);
        list.addRow(holder);
    }
    if (added.empty()) {
        auto* empty = text(context(), TextStyle::callout, SunTimesCopy::noCitiesNote(language), true, Wrap::wraps);
        empty->setObjectName("noCitiesNote");
        list.addRow(empty);
        auto* add = accentButton(context(), addCityText(language));
        add->setObjectName("addCity");
        connect(add, &QAbstractButton::clicked, this, [this] { call(m_actions.onAddCity); });
        list.addRow(add);
    }

    if (showsPolarSection()) {
        list.addSection({});
        auto* polar = text(context(), TextStyle::footnote, SunTimesCopy::polarNote(language), true, Wrap::wraps);
        polar->setObjectName("polarNote");
        list.addRow(polar);
    }

    list.addSection({});
    auto* alerts = chevronRow(context(), astronomyAlertsTitle(language));
    alerts->setObjectName("astronomyAlerts");
    connect(alerts, &QAbstractButton::clicked, this, [this] { call(m_actions.onAstronomyAlerts); });
    list.addRow(alerts);
}

} // namespace VeltraneUI
