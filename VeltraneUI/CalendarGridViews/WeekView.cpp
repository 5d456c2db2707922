#include "CalendarGridViews/WeekView.h"

#include "CalendarGrid/DayAccessibility.h"
#include "CalendarGrid/DayDistance.h"
#include "CalendarGrid/MonthGrid.h"
#include "CalendarGrid/WeekGeometry.h"
#include "Foundation/ClockText.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemeColors.h"
#include "Kit/VeltraneFont.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

constexpr double headerPadding = 6;
constexpr double headerLineGap = 2;
constexpr double selectedHeaderOpacity = 0.15;
constexpr double chipOpacity = 0.18;
constexpr double blockOpacity = 0.22;
constexpr double systemBlockOpacity = 0.12;
constexpr double blockRadius = 4;
constexpr double blockPadding = 2;
constexpr double chipRadius = 3;
constexpr double chipHorizontalPadding = 3;
constexpr double chipVerticalPadding = 1;
constexpr double chipGap = 2;
constexpr double allDayMinimumHeight = 20;
constexpr double allDayRowPadding = 2;
constexpr double hourLabelPadding = 4;
constexpr double weekMinimumTextScale = 0.8;

QFont styleFont(const PageContext& context, TextStyle style, bool bold = false)
{
    QFont font = textStyleFont(style, FontDesign::standard, context.typeSize(), context.language());
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

// Shrinks the font to at most 0.8 of its size to fit `width`, then elides.
QString fitted(QFont& font, const QString& text, double width)
{
    const double full = QFontMetricsF(font).horizontalAdvance(text);
    if (full > width && full > 0 && font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * std::max(weekMinimumTextScale, width / full)))));
    else if (full > width && full > 0)
        font.setPointSizeF(font.pointSizeF() * std::max(weekMinimumTextScale, width / full));
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

} // namespace

// One day of the header strip: the date number over the sub-line.
class WeekHeaderCell : public QWidget {
public:
    WeekHeaderCell(WeekView& view, std::size_t index) : QWidget(&view), m_view(view), m_index(index)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const double height = headerPadding * 2 + QFontMetricsF(styleFont(m_view.m_context, TextStyle::subheadline, true)).height() +
                              headerLineGap + QFontMetricsF(styleFont(m_view.m_context, TextStyle::caption2)).height();
        return {40, static_cast<int>(std::ceil(height))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PageContext& context = m_view.m_context;
        const CivilDate& day = m_view.m_week[m_index];
        const bool selected = m_view.m_selected == day;
        if (selected)
            painter.fillRect(rect(), ThemeColors::withOpacity(context.color(context.theme().accentFill()), selectedHeaderOpacity));
        const QColor secondary = context.color(DynamicColor::labelSecondary());
        const QFont number = styleFont(context, TextStyle::subheadline, selected);
        const double numberHeight = QFontMetricsF(number).height();
        painter.setFont(number);
        painter.setPen(WeekModel::isInAnchorMonth(day, m_view.m_anchor) ? palette().color(QPalette::WindowText) : secondary);
        painter.drawText(QRectF(0, headerPadding, width(), numberHeight), Qt::AlignCenter, QString::number(day.day));
        const auto& subLine = m_view.m_subLines[m_index];
        if (subLine && !subLine->empty()) {
            QFont font = styleFont(context, TextStyle::caption2);
            const QString shown = fitted(font, qText(*subLine), std::max(1, width() - 4));
            painter.setFont(font);
            painter.setPen(secondary);
            painter.drawText(QRectF(0, headerPadding + numberHeight + headerLineGap, width(),
                                    QFontMetricsF(styleFont(context, TextStyle::caption2)).height()),
                             Qt::AlignCenter, shown);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_view.tapHeader(m_index);
    }

private:
    WeekView& m_view;
    const std::size_t m_index;
};

// The all-day row: one column per day, a chip per slot, centred.
class WeekAllDayRow : public QWidget {
public:
    explicit WeekAllDayRow(WeekView& view) : QWidget(&view), m_view(view)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        std::size_t most = 0;
        for (const CivilDate& day : m_view.m_week)
            most = std::max<std::size_t>(most, std::ranges::count(m_view.m_split.allDay, day, &WeekModel::Slot::day));
        const double chip = chipHeight();
        const double column = std::max(allDayMinimumHeight, most * chip + (most > 0 ? (most - 1) * chipGap : 0));
        return {100, static_cast<int>(std::ceil(column + 2 * allDayRowPadding))};
    }

    // The chip rectangles in row coordinates, with their slots, in list order.
    std::vector<std::pair<QRectF, const WeekModel::Slot*>> chips() const
    {
        std::vector<std::pair<QRectF, const WeekModel::Slot*>> list;
        // Columns line up with the hour grid's, which the scroll bar narrows.
        const double w = WeekGeometry::columnWidth(m_view.m_hourGrid->width());
        const QFont font = styleFont(m_view.m_context, TextStyle::caption2);
        const double chip = chipHeight();
        for (std::size_t c = 0; c < m_view.m_week.size(); ++c) {
            std::vector<const WeekModel::Slot*> column;
            for (const WeekModel::Slot& slot : m_view.m_split.allDay) {
                if (slot.day == m_view.m_week[c])
                    column.push_back(&slot);
            }
            const double total = column.size() * chip + (column.empty() ? 0 : (column.size() - 1) * chipGap);
            double y = (height() - total) / 2;
            for (const WeekModel::Slot* slot : column) {
                const double textWidth = QFontMetricsF(font).horizontalAdvance(qText(slot->title));
                const double chipWidth = std::min(textWidth + 2 * chipHorizontalPadding, std::max(1.0, w - 2));
                const double x = WeekGeometry::timeGutter + c * w + (w - chipWidth) / 2;
                list.emplace_back(QRectF(x, y, chipWidth, chip), slot);
                y += chip + chipGap;
            }
        }
        return list;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PageContext& context = m_view.m_context;
        const QColor fill = ThemeColors::withOpacity(context.color(context.theme().accentFill()), chipOpacity);
        const QFont font = styleFont(context, TextStyle::caption2);
        painter.setFont(font);
        for (const auto& [frame, slot] : chips()) {
            QPainterPath path;
            path.addRoundedRect(frame, chipRadius, chipRadius);
            painter.fillPath(path, fill);
            painter.setPen(palette().color(QPalette::WindowText));
            const QRectF text = frame.adjusted(chipHorizontalPadding, chipVerticalPadding, -chipHorizontalPadding, -chipVerticalPadding);
            painter.drawText(text, Qt::AlignCenter, QFontMetricsF(font).elidedText(qText(slot->title), Qt::ElideRight, text.width()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        for (const auto& [frame, slot] : chips()) {
            if (frame.contains(event->position())) {
                m_view.openSlot(*slot);
                return;
            }
        }
    }

private:
    double chipHeight() const
    {
        return QFontMetricsF(styleFont(m_view.m_context, TextStyle::caption2)).height() + 2 * chipVerticalPadding;
    }

    WeekView& m_view;
};

// The 24 hour rows with the timed blocks and the current-time line over them.
class WeekHourGrid : public QWidget {
public:
    explicit WeekHourGrid(WeekView& view) : QWidget(nullptr), m_view(view)
    {
        setFixedHeight(static_cast<int>(WeekGeometry::gridHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PageContext& context = m_view.m_context;
        const QColor secondary = context.color(DynamicColor::labelSecondary());
        QColor line = secondary;
        line.setAlphaF(line.alphaF() * 0.5F);

        // Hour rows: the label at the top of its row, the line along the top from the gutter on.
        const QFont labelFont = styleFont(context, TextStyle::caption2);
        const double labelWidth = WeekGeometry::timeGutter - hourLabelPadding;
        for (int hour = 0; hour < 24; ++hour) {
            const double y = hour * WeekGeometry::hourHeight;
            painter.setPen(QPen(line, 0.5));
            painter.drawLine(QPointF(WeekGeometry::timeGutter + hourLabelPadding, y + 0.25), QPointF(width(), y + 0.25));
            QFont font = labelFont;
            const QString shown = fitted(font, qText(clockText(hour * 60, context.language())), labelWidth - 2);
            painter.setFont(font);
            painter.setPen(secondary);
            painter.drawText(QRectF(0, y, labelWidth, QFontMetricsF(font).height()), Qt::AlignRight | Qt::AlignTop, shown);
        }

        // Timed blocks, each later one over the earlier ones.
        const QColor fill = context.color(context.theme().accentFill());
        const QFont blockFont = styleFont(context, TextStyle::caption2);
        painter.setFont(blockFont);
        for (const WeekModel::Slot& slot : m_view.m_split.timed) {
            const auto frame = WeekGeometry::block(slot, m_view.m_week, width());
            if (!frame)
                continue;
            const QRectF rect(frame->x, frame->y, frame->width, frame->height);
            QPainterPath path;
            path.addRoundedRect(rect, blockRadius, blockRadius);
            painter.fillPath(path, ThemeColors::withOpacity(fill, slot.isSystem ? systemBlockOpacity : blockOpacity));
            painter.setPen(palette().color(QPalette::WindowText));
            const QRectF text = rect.adjusted(blockPadding, blockPadding, -blockPadding, -blockPadding);
            const QFontMetricsF metrics(blockFont);
            // At most two lines, cut at the block's bottom.
            const int lines = std::clamp(static_cast<int>(text.height() / metrics.lineSpacing()), 1, 2);
            painter.save();
            painter.setClipRect(rect);
            painter.drawText(QRectF(text.x(), text.y(), text.width(), lines * metrics.lineSpacing()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qText(slot.title));
            painter.restore();
        }

        // The current-time line across all seven columns.
        if (const auto now = m_view.nowIndicator()) {
            painter.fillRect(QRectF(WeekGeometry::timeGutter, WeekGeometry::nowLineY(now->minutes), width() - WeekGeometry::timeGutter, 1),
                             context.color(context.theme().accent()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        const QPointF point = event->position();
        // The topmost block under the point wins; blocks lie above the hour rows.
        for (auto slot = m_view.m_split.timed.rbegin(); slot != m_view.m_split.timed.rend(); ++slot) {
            const auto frame = WeekGeometry::block(*slot, m_view.m_week, width());
            if (frame && QRectF(frame->x, frame->y, frame->width, frame->height).contains(point)) {
                m_view.openSlot(*slot);
                return;
            }
        }
        const auto target = WeekGeometry::newEventTarget(point.x(), point.y(), width(), m_view.m_week, m_view.m_anchor);
        emit m_view.newEventRequested(static_cast<int>(target.day.year), static_cast<int>(target.day.month),
                                      static_cast<int>(target.day.day), static_cast<int>(target.minutes));
    }

private:
    WeekView& m_view;
};

WeekView::WeekView(PageContext& context, const CivilDate& anchor, const AppPreferences& preferences, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_anchor(anchor),
      m_preferences(preferences),
      m_timeZone(std::make_shared<CalendarCore::FixedOffsetTimeZone>(0)),
      m_allDayRow(new WeekAllDayRow(*this)),
      m_divider(new QWidget(this)),
      m_scroll(new QScrollArea(this)),
      m_hourGrid(new WeekHourGrid(*this))
{
    auto* header = new QHBoxLayout;
    // The header columns stand over the hour grid's day columns: after the time gutter, before the scroll bar.
    header->setContentsMargins(static_cast<int>(WeekGeometry::timeGutter), 0, m_scroll->verticalScrollBar()->sizeHint().width(), 0);
    header->setSpacing(0);
    for (std::size_t i = 0; i < m_headers.size(); ++i) {
        m_headers[i] = new WeekHeaderCell(*this, i);
        m_headers[i]->setObjectName(QStringLiteral("header%1").arg(i));
        header->addWidget(m_headers[i], 1);
    }
    m_allDayRow->setObjectName(QStringLiteral("allDayRow"));
    m_divider->setObjectName(QStringLiteral("divider"));
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    m_hourGrid->setObjectName(QStringLiteral("hourGrid"));
    m_scroll->setObjectName(QStringLiteral("hourScroll"));
    m_scroll->setWidget(m_hourGrid);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(header);
    stack->addWidget(m_allDayRow);
    stack->addWidget(m_divider);
    stack->addWidget(m_scroll, 1);

    m_context.follow(this, [this] { rebuild(); });
}

WeekView::~WeekView() = default;

QWidget* WeekView::headerCell(std::size_t index) const noexcept
{
    return index < m_headers.size() ? m_headers[index] : nullptr;
}

void WeekView::setAnchor(const CivilDate& anchor)
{
    m_anchor = anchor;
    rebuild();
}

void WeekView::setEvents(std::vector<EventItem> events)
{
    m_events = std::move(events);
    rebuild();
}

void WeekView::setPreferences(const AppPreferences& preferences)
{
    m_preferences = preferences;
    rebuild();
}

void WeekView::setNow(std::int64_t secondsSince1970, std::shared_ptr<const CalendarCore::TimeZone> timeZone)
{
    m_now = secondsSince1970;
    if (timeZone)
        m_timeZone = std::move(timeZone);
    rebuild();
}

std::optional<WeekModel::NowIndicator> WeekView::nowIndicator() const
{
    return WeekModel::nowIndicatorMinutes(m_now, *m_timeZone, m_week);
}

void WeekView::rebuild()
{
    m_week = WeekModel::days(m_anchor, MonthGrid::firstWeekday(m_preferences.firstWeekday));
    m_split = WeekModel::split(m_events, m_week);
    m_today = DayDistance::today(m_now, *m_timeZone);

    // Each header day's own cell, as its month grid builds it, without holidays or events.
    const PresentationPolicy& policy = m_context.policy();
    const Language language = m_context.language();
    for (std::size_t i = 0; i < m_week.size(); ++i) {
        const CivilDate& day = m_week[i];
        const auto dayNumber = day.dayNumber();
        const MonthCell cell = dayNumber ? MonthGrid::makeCell(*dayNumber, MonthGrid::CellMonth::shown,
                                                               {.region = policy.region(),
                                                                .language = language,
                                                                .basis = policy.calendarBasis(),
                                                                .preferences = m_preferences})
                                         : MonthCell{};
        m_subLines[i] = cell.secondary && !cell.secondary->empty() ? cell.secondary : std::nullopt;
        m_headers[i]->setAccessibleName(
            qText(DayAccessibility::label(day, m_subLines[i], day == m_today, 0, m_selected == day, language)));
        m_headers[i]->updateGeometry();
        m_headers[i]->update();
    }

    m_allDayRow->setVisible(!m_split.allDay.empty());
    m_allDayRow->updateGeometry();
    m_allDayRow->update();
    QPalette colours = m_divider->palette();
    colours.setColor(QPalette::Window, ThemeColors::withOpacity(m_context.color(DynamicColor::labelSecondary()), 0.4));
    m_divider->setPalette(colours);
    m_hourGrid->update();
}

void WeekView::scrollToFirstHour()
{
    const std::int64_t minutes = WeekModel::defaultScrollMinutes(m_split.timed, m_anchor);
    m_scroll->verticalScrollBar()->setValue(static_cast<int>(WeekGeometry::hourRowY(minutes)));
}

void WeekView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scrollToFirstHour();
}

void WeekView::tapHeader(std::size_t index)
{
    const CivilDate day = m_week[index];
    if (day.year < 1901 || day.year > 2100)
        return;
    if (m_selected == day) {
        emit openDayRequested(static_cast<int>(day.year), static_cast<int>(day.month), static_cast<int>(day.day));
        return;
    }
    m_selected = day;
    rebuild();
    emit daySelected(static_cast<int>(day.year), static_cast<int>(day.month), static_cast<int>(day.day));
}

void WeekView::openSlot(const WeekModel::Slot& slot)
{
    const CivilDate occurrence = slot.occurrence.value_or(slot.day);
    emit openEventRequested(qText(slot.eventID), static_cast<int>(occurrence.year), static_cast<int>(occurrence.month),
                            static_cast<int>(occurrence.day));
}

} // namespace VeltraneUI
