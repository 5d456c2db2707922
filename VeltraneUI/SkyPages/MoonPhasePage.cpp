#include "SkyPages/MoonPhasePage.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/MonthDayText.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedListView.h"
#include "Sky/SkyPagesCopy.h"
#include "SkyPages/SunTimesPage.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace VeltraneUI {

namespace {

constexpr int todayDiameter = 64;
constexpr int dayDiameter = 18;
constexpr int todaySpacing = 4;
constexpr int todayInset = 2;

// The lit and the dark side of the disc and its rim, chosen to read on both backgrounds.
constexpr SrgbColor moonLitLight{0.97, 0.82, 0.38, 1};
constexpr SrgbColor moonLitDark{0.98, 0.93, 0.76, 1};
constexpr SrgbColor moonDarkLight{0.64, 0.66, 0.71, 1};
constexpr SrgbColor moonDarkDark{0.22, 0.23, 0.26, 1};

} // namespace

MoonShapeView::MoonShapeView(PageContext& context, int diameter, QWidget* parent) : QWidget(parent), m_context(context)
{
    setFixedSize(diameter, diameter);
    context.follow(this, [this] { update(); });
}

bool MoonShapeView::isWaxing(MoonPhaseModel::Shape shape) noexcept
{
    return static_cast<int>(shape) < static_cast<int>(MoonPhaseModel::Shape::fullMoon);
}

void MoonShapeView::setPhase(double illumination, bool waxing)
{
    m_illumination = std::isfinite(illumination) ? std::clamp(illumination, 0.0, 1.0) : 0.0;
    m_waxing = waxing;
    update();
}

void MoonShapeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = m_context.appearance() == Appearance::dark;
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = disc.width() / 2;
    const QPointF centre = disc.center();

    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::toQColor(dark ? moonDarkDark : moonDarkLight));
    painter.drawEllipse(disc);

    // The lit part: the half disc on the lit side, closed by the terminator, a half ellipse whose
    // width follows the lit fraction (bulging to the lit side for a crescent, away for a gibbous).
    const double k = m_illumination;
    const double semiAxis = radius * std::abs(1 - 2 * k);
    const double side = m_waxing ? 1 : -1;   // +1: lit on the right
    QPainterPath lit;
    lit.moveTo(centre.x(), centre.y() - radius);
    lit.arcTo(disc, 90, -180 * side);
    const QRectF terminator(centre.x() - semiAxis, centre.y() - radius, 2 * semiAxis, 2 * radius);
    const bool crescent = k < 0.5;
    lit.arcTo(terminator, 270, (crescent ? 180 : -180) * side);
    lit.closeSubpath();
    painter.setBrush(ThemeColors::toQColor(dark ? moonLitDark : moonLitLight));
    painter.drawPath(lit);

    QColor rim = m_context.color(DynamicColor::labelSecondary());
    painter.setPen(QPen(ThemeColors::withOpacity(rim, 0.5), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc);
}

std::string MoonPhasePage::ageAndLitText(const MoonPhaseModel::DayPhase& day, Language language)
{
    const double fraction = std::isfinite(day.illumination) ? std::clamp(day.illumination, 0.0, 1.0) : 0.0;
    const auto percent = static_cast<int>(std::round(fraction * 100));
    // The shortest text that reads back as the age; whole ages keep their one decimal.
    std::array<char, 32> buffer{};
    const double age = std::isfinite(day.age) ? day.age : 0.0;
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), age);
    std::string ageText(buffer.data(), error == std::errc{} ? end : buffer.data());
    if (ageText.find('.') == std::string::npos && ageText.find('e') == std::string::npos)
        ageText += ".0";
    return fillIn(SkyPagesCopy::moonAgeAndLit(language), {ageText, std::to_string(percent)});
}

std::string MoonPhasePage::monthDayText(std::int64_t month, std::int64_t day, Language language)
{
    if (auto text = eastAsianMonthDay(month, day, language))
        return std::move(*text);
    std::array<char, 48> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lld-%02lld", static_cast<long long>(month), static_cast<long long>(day));
    return buffer.data();
}

std::string_view MoonPhasePage::titleText(Language language) { return SkyPagesCopy::moonTitle(language); }
std::string_view MoonPhasePage::todayHeader(Language language) { return SkyPagesCopy::moonTodayHeader(language); }
std::string_view MoonPhasePage::comingDaysHeader(Language language) { return SkyPagesCopy::moonComingDays(language); }
std::string_view MoonPhasePage::nextPhasesHeader(Language language) { return SkyPagesCopy::moonNextPhases(language); }
std::string_view MoonPhasePage::alertsRowTitle(Language language) { return SunTimesPage::astronomyAlertsTitle(language); }

MoonPhasePage::MoonPhasePage(PageContext& context, MoonPhasePageInputs inputs, std::function<void()> onAstronomyAlerts,
                             QWidget* parent)
    : SkyListPage(context, parent), m_inputs(inputs), m_onAstronomyAlerts(std::move(onAstronomyAlerts))
{
    setObjectName("moonPhasePage");
    context.follow(this, [this] {
        setTitle(titleText(this->context().language()));
        render();
    });
}

void MoonPhasePage::setInputs(MoonPhasePageInputs inputs)
{
    m_inputs = inputs;
    render();
}

void MoonPhasePage::build(ThemedListView& list)
{
    const Language language = context().language();
    const auto& zone = context().policy().timeZone();

    list.addSection(m_inputs.isToday ? qText(todayHeader(language))
                                     : QString::fromStdString(monthDayText(m_inputs.today.month, m_inputs.today.day, language)));
    const MoonPhaseModel::DayPhase today = MoonPhaseModel::phase(m_inputs.today, zone);
    auto* todayRow = new QWidget;
    todayRow->setObjectName("today");
    auto* line = new QHBoxLayout(todayRow);
    line->setContentsMargins(0, todayInset, 0, todayInset);
    line->setSpacing(static_cast<int>(Spacing::lg));
    auto* shape = new MoonShapeView(context(), todayDiameter, todayRow);
    shape->setObjectName("todayShape");
    shape->setPhase(today.illumination, MoonShapeView::isWaxing(today.shape));
    line->addWidget(shape, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(todaySpacing);
    auto* name = text(context(), TextStyle::title2, MoonPhaseModel::shapeName(today.shape, language), false, Wrap::wraps, todayRow);
    name->weight(QFont::DemiBold);
    name->setObjectName("shapeName");
    column->addWidget(name);
    auto* age = text(context(), TextStyle::callout, ageAndLitText(today, language), true, Wrap::wraps, todayRow);
    age->setObjectName("ageAndLit");
    column->addWidget(age);
    line->addLayout(column, 1);
    list.addRow(todayRow);

    list.addSection(qText(comingDaysHeader(language)));
    for (const MoonPhaseModel::DayPhase& day : MoonPhaseModel::forecast(m_inputs.today, m_inputs.forecastDays, zone)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("day-") + qText(day.id()));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        auto* date = text(context(), TextStyle::callout, monthDayText(day.date.month, day.date.day, language), false,
                          Wrap::none, row);
        // As wide as the widest date, so that the small discs stand in one column.
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(qText(monthDayText(12, 28, language))));
        cells->addWidget(date);
        auto* small = new MoonShapeView(context(), dayDiameter, row);
        small->setPhase(day.illumination, MoonShapeView::isWaxing(day.shape));
        cells->addWidget(small, 0, Qt::AlignVCenter);
        cells->addStretch(1);
        cells->addWidget(text(context(), TextStyle::callout, MoonPhaseModel::shapeName(day.shape, language), false, Wrap::none, row));
        cells->addWidget(text(context(), TextStyle::footnote, ageAndLitText(day, language), true, Wrap::none, row));
        list.addRow(row);
    }

    list.addSection(qText(nextPhasesHeader(language)));
    for (const MoonPhaseModel::NextPhase& next : MoonPhaseModel::nextPhases(m_inputs.today, zone)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("phase-") + qText(next.id()));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->addWidget(text(context(), TextStyle::callout, MoonPhaseModel::principalPhaseName(next.phase, language), false, Wrap::none, row));
        cells->addStretch(1);
        cells->addWidget(text(context(), TextStyle::callout, monthDayText(next.date.month, next.date.day, language), true,
                              Wrap::none, row));
        list.addRow(row);
    }

    list.addSection({});
    auto* alerts = chevronRow(context(), alertsRowTitle(language));
    alerts->setObjectName("astronomyAlerts");
    connect(alerts, &QAbstractButton::clicked, this, [this] {
        if (m_onAstronomyAlerts)
            m_onAstronomyAlerts();
    });
    list.addRow(alerts);
}

} // namespace VeltraneUI
