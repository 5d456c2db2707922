#include "CalendarGridViews/MonthView.h"

#include "CalendarGridViews/DayCellView.h"
#include "CalendarGridViews/MonthWeekdayHeaderView.h"
#include "Foundation/Labels.h"
#include "Foundation/MonthGridMetrics.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"

#include <QEvent>
#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace VeltraneUI {

namespace {

constexpr int columns = 7;
constexpr int rows = MonthGrid::fixedCellCount / columns;

} // namespace

MonthView::MonthView(PageContext& context, std::int64_t year, std::int64_t month, const AppPreferences& preferences,
                     QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_header(new MonthWeekdayHeaderView(context, preferences.firstWeekday, this)),
      m_grid(new QWidget(this)),
      m_gridLayout(new QGridLayout(m_grid)),
      m_note(new RoleLabelView(context, DesignTokens::TypeRole::meta, {}, this)),
      m_year(year),
      m_month(month),
      m_preferences(preferences)
{
    m_header->setObjectName(QStringLiteral("weekdayHeader"));
    m_grid->setObjectName(QStringLiteral("grid"));
    m_note->setObjectName(QStringLiteral("loadError"));
    m_note->setTone(RoleLabelView::Tone::secondary);
    m_note->setAlignment(Qt::AlignCenter);
    m_note->hide();

    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);
    for (int row = 0; row < rows; ++row) {
        if (row > 0) {
            // A hairline above every row but the first.
            auto* separator = new QWidget(m_grid);
            separator->setFixedHeight(1);
            separator->setAutoFillBackground(true);
            m_gridLayout->addWidget(separator, 2 * row - 1, 0, 1, columns);
            m_separators.push_back(separator);
        }
        for (int column = 0; column < columns; ++column) {
            const auto index = static_cast<std::size_t>(row * columns + column);
            auto* cell = new DayCellView(context, m_grid);
            cell->setObjectName(QStringLiteral("cell%1").arg(index));
            connect(cell, &DayCellView::clicked, this, [this, index] { handleClick(index); });
            m_gridLayout->addWidget(cell, 2 * row, column);
            m_cellViews[index] = cell;
        }
    }
    for (int column = 0; column < columns; ++column)
        m_gridLayout->setColumnStretch(column, 1);
    m_grid->installEventFilter(this);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_header);
    stack->addWidget(m_grid);
    stack->addWidget(m_note);
    stack->addStretch(1);

    m_context.follow(this, [this] {
        applyLayout();
        rebuildIfNeeded();
    });
}

MonthView::~MonthView() = default;

DayCellView* MonthView::cellView(std::size_t index) const noexcept
{
    return index < m_cellViews.size() ? m_cellViews[index] : nullptr;
}

void MonthView::setMonth(std::int64_t year, std::int64_t month)
{
    m_year = year;
    m_month = month;
    rebuildIfNeeded();
}

void MonthView::setMonth(std::int64_t year, std::int64_t month, MonthGrid::EventDensity density)
{
    m_year = year;
    m_month = month;
    m_density = std::move(density);
    rebuildIfNeeded();
}

void MonthView::setPreferences(const AppPreferences& preferences)
{
    m_preferences = preferences;
    m_header->setFirstWeekday(preferences.firstWeekday);
    rebuildIfNeeded();
}

void MonthView::setSelected(std::optional<DateComponents> selected)
{
    m_selected = std::move(selected);
    applyFlags();
}

void MonthView::setToday(const DateComponents& today)
{
    m_today = today;
    applyFlags();
}

void MonthView::setAttention(std::optional<DateComponents> attention)
{
    m_attention = std::move(attention);
    applyFlags();
}

void MonthView::setDensity(MonthGrid::EventDensity density)
{
    m_density = std::move(density);
    rebuildIfNeeded();
}

void MonthView::setHolidays(std::optional<HolidayCalendar> holidays)
{
    m_holidays = std::move(holidays);
    rebuildIfNeeded();
}

void MonthView::setShowsWeekdayHeader(bool shows)
{
    m_showsWeekdayHeader = shows;
    applyLayout();
}

void MonthView::setCompact(bool compact)
{
    m_compact = compact;
    applyLayout();
}

void MonthView::setReduceMotion(bool reduceMotion)
{
    for (DayCellView* cell : m_cellViews)
        cell->setReduceMotion(reduceMotion);
}

MonthView::CellKey MonthView::currentKey() const
{
    return {
        .year = m_year,
        .month = m_month,
        .region = m_context.policy().region(),
        .basis = m_context.policy().calendarBasis(),
        .language = m_context.language(),
        .showSolarTermName = m_preferences.showSolarTermName,
        .showFestivalAbbr = m_preferences.showFestivalAbbr,
        .showLunarDay = m_preferences.showLunarDay,
        .firstWeekday = m_preferences.firstWeekday,
        .density = m_density,
        .holidayVersion = m_holidays ? m_holidays->version() : -1,
        .holidayRegion = m_holidays ? std::string(rawValue(HolidayCalendar::regionCode(m_context.policy()))) : std::string(),
    };
}

void MonthView::rebuildIfNeeded()
{
    CellKey key = currentKey();
    if (m_builtKey == key)
        return;
    const MonthGrid::HolidayLookup holidays =
        m_holidays ? m_holidays->lookup(HolidayCalendar::regionCode(m_context.policy())) : MonthGrid::HolidayLookup();
    std::vector<MonthCell> cells = MonthGrid::cells({
        .year = key.year,
        .month = key.month,
        .firstWeekday = MonthGrid::firstWeekday(key.firstWeekday),
        .cell = {
            .region = key.region,
            .language = key.language,
            .basis = key.basis,
            .preferences = m_preferences,
            .density = key.density,
            .holidays = holidays,
        },
    });
    m_builtKey = std::move(key);
    ++m_buildCount;
    // The rows' heights follow a cell's texts and badge, never its event dots (room for them is always
    // kept): new counts alone leave the rows as they are.
    const bool countsAlone = cells.size() == m_cellList.size()
                             && std::ranges::equal(cells, m_cellList, [](const MonthCell& made, const MonthCell& shown) {
                                    MonthCell recounted = shown;
                                    recounted.eventCount = made.eventCount;
                                    return recounted == made;
                                });
    m_cellList = std::move(cells);

    const bool built = m_cellList.size() == m_cellViews.size();
    if (!built)
        m_cellList.clear();
    m_grid->setVisible(built);
    m_note->setVisible(!built);
    if (!built) {
        const std::string_view note = Labels{m_context.language()}.monthOutOfRange();
        m_note->setText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
        return;
    }
    for (std::size_t i = 0; i < m_cellViews.size(); ++i)
        m_cellViews[i]->setCell(m_cellList[i]);
    applyFlags();
    if (!countsAlone)
        evenRows();
}

void MonthView::evenRows()
{
    // Every row as tall as the tallest, so that a badge in one week does not make the grid jump; a
    // short window takes rows down to the least the fullest cell can show itself in.
    int natural = 0;
    int least = 0;
    for (const DayCellView* cell : m_cellViews) {
        natural = std::max(natural, static_cast<int>(std::ceil(cell->naturalHeight())));
        least = std::max(least, static_cast<int>(std::ceil(cell->leastHeight())));
    }
    for (DayCellView* cell : m_cellViews)
        cell->setRowHeight(natural);
    for (int row = 0; row < rows; ++row)
        m_gridLayout->setRowMinimumHeight(2 * row, least);
}

void MonthView::applyFlags()
{
    for (std::size_t i = 0; i < m_cellList.size(); ++i) {
        const MonthCell& cell = m_cellList[i];
        const auto marks = [&cell](const std::optional<DateComponents>& date) {
            return date && date->names(cell.year, cell.month, cell.day);
        };
        m_cellViews[i]->setFlags({
            .isToday = marks(m_today),
            .isSelected = marks(m_selected),
            .attention = marks(m_attention),
        });
    }
}

void MonthView::applyLayout()
{
    m_header->setVisible(m_showsWeekdayHeader);
    static_cast<QVBoxLayout*>(layout())->setSpacing(static_cast<int>(m_compact ? Spacing::sm : Spacing::md));
    for (DayCellView* cell : m_cellViews)
        cell->setCompact(m_compact);
    evenRows();
    QColor hairline = m_context.color(DynamicColor::labelSecondary());
    // The hairline is half a point: one pixel at half the strength.
    hairline.setAlphaF(static_cast<float>(hairline.alphaF() * MonthGridMetrics::separatorOpacity *
                                          std::min(1.0, MonthGridMetrics::separator * 2)));
    for (QWidget* separator : m_separators) {
        QPalette colours = separator->palette();
        colours.setColor(QPalette::Window, hairline);
        separator->setPalette(colours);
    }
}

bool MonthView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::Resize) {
        const double width = m_grid->width();
        const double maxRing = width > 0 ? width / columns - 2 : std::numeric_limits<double>::infinity();
        for (DayCellView* cell : m_cellViews)
            cell->setMaxRing(maxRing);
    }
    return QWidget::eventFilter(watched, event);
}

void MonthView::handleClick(std::size_t index)
{
    if (index >= m_cellList.size())
        return;
    const MonthCell& cell = m_cellList[index];
    if (cell.year < 1901 || cell.year > 2100)
        return;
    const DateComponents target = DateComponents::of({cell.year, cell.month, cell.day});
    if (m_selected == target) {
        emit openDayRequested(static_cast<int>(cell.year), static_cast<int>(cell.month), static_cast<int>(cell.day));
        return;
    }
    m_selected = target;
    applyFlags();
    emit selectionChanged();
}

} // namespace VeltraneUI
