#include "CalendarGridViews/YearMonthCardView.h"

#include "CalendarGrid/DayAccessibility.h"
#include "CalendarGrid/YearModel.h"
#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

constexpr double padding = 6;
constexpr double titleGap = 4;
constexpr double cellGap = 1;
constexpr double minimumCellHeight = 12;
constexpr double cornerRadius = 8;
constexpr int cardColumns = 7;
constexpr int cardRows = 6;

} // namespace

YearMonthCardView::YearMonthCardView(PageContext& context, std::int64_t month, QWidget* parent)
    : QWidget(parent), m_context(context), m_month(month)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    m_context.follow(this, [this] { refresh(); });
}

void YearMonthCardView::setCells(std::vector<MonthCell> cells)
{
    m_cells = std::move(cells);
    refresh();
}

void YearMonthCardView::refresh()
{
    const Language language = m_context.language();
    const std::int64_t year = m_cells.empty() ? 0 : m_cells[m_cells.size() / 2].year;
    setAccessibleName(QString::fromStdString(DayAccessibility::monthLabel(year, m_month, language)));
    setAccessibleDescription(QString::fromUtf8(DayAccessibility::openMonthHint(language).data(),
                                               static_cast<qsizetype>(DayAccessibility::openMonthHint(language).size())));
    updateGeometry();
    update();
}

double YearMonthCardView::titleHeight() const
{
    QFont font = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), m_context.language());
    return QFontMetricsF(font).height();
}

double YearMonthCardView::cellHeight() const
{
    const QFont font = textStyleFont(TextStyle::caption2, FontDesign::rounded, m_context.typeSize(), m_context.language());
    return std::max(minimumCellHeight, QFontMetricsF(font).height());
}

int YearMonthCardView::fullSizeWidth() const
{
    QFont widest = textStyleFont(TextStyle::caption2, FontDesign::rounded, m_context.typeSize(), m_context.language());
    widest.setWeight(QFont::Bold);
    const double number = QFontMetricsF(widest).horizontalAdvance(QStringLiteral("00"));
    return static_cast<int>(std::ceil(2 * padding + cardColumns * number + (cardColumns - 1) * cellGap));
}

QSize YearMonthCardView::sizeHint() const
{
    const double height = 2 * padding + titleHeight() + titleGap + cardRows * cellHeight() + (cardRows - 1) * cellGap;
    return {180, static_cast<int>(std::ceil(height))};
}

QSize YearMonthCardView::minimumSizeHint() const
{
    return {static_cast<int>(2 * padding + cardColumns * 10 + (cardColumns - 1) * cellGap), sizeHint().height()};
}

QRectF YearMonthCardView::cellRect(std::size_t index) const
{
    const double w = (width() - 2 * padding - (cardColumns - 1) * cellGap) / cardColumns;
    const double h = cellHeight();
    const auto column = static_cast<double>(index % cardColumns);
    const auto row = static_cast<double>(index / cardColumns);
    return {padding + column * (w + cellGap), padding + titleHeight() + titleGap + row * (h + cellGap), w, h};
}

void YearMonthCardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(card, palette().color(QPalette::Base));   // the desktop's control background

    const Language language = m_context.language();
    const QColor primary = palette().color(QPalette::WindowText);
    QFont title = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    title.setWeight(QFont::Medium);
    painter.setFont(title);
    painter.setPen(primary);
    painter.drawText(QRectF(padding, padding, width() - 2 * padding, titleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(YearModel::cardTitle(m_month, language)));

    const QColor accent = m_context.color(m_context.theme().accent());
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const MonthCell& cell = m_cells[i];
        if (!cell.inMonth)
            continue;
        painter.setFont(dayFont(i));
        painter.setPen(cell.secondaryIsTerm ? accent : primary);
        painter.drawText(cellRect(i), Qt::AlignCenter, QString::number(cell.day));
    }
}

QFont YearMonthCardView::dayFont(std::size_t index) const
{
    QFont font = textStyleFont(TextStyle::caption2, FontDesign::rounded, m_context.typeSize(), m_context.language());
    if (index >= m_cells.size())
        return font;
    const MonthCell& cell = m_cells[index];
    if (cell.secondaryIsTerm)
        font.setWeight(QFont::Bold);
    // Shrinks to half size at most when the column is narrow. The text styles give pixel sizes.
    const double full = QFontMetricsF(font).horizontalAdvance(QString::number(cell.day));
    const double room = cellRect(index).width();
    if (full > room && full > 0) {
        const double scale = std::max(0.5, room / full);
        if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

void YearMonthCardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!cellRect(i).contains(event->position()))
            continue;
        const MonthCell& cell = m_cells[i];
        // A blank cell takes the click and does nothing: a near miss of a day must not open the month.
        if (cell.inMonth)
            emit dayRequested(static_cast<int>(cell.year), static_cast<int>(cell.month), static_cast<int>(cell.day));
        return;
    }
    emit monthRequested(static_cast<int>(m_month));
}

void YearMonthCardView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit monthRequested(static_cast<int>(m_month));
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace VeltraneUI
