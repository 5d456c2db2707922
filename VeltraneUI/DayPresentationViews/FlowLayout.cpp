#include "DayPresentationViews/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace VeltraneUI {

FlowLayout::FlowLayout(double spacing, double lineSpacing, QWidget* parent)
    : QLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

QSizeF FlowLayout::idealSize(int index) const
{
    const QLayoutItem* item = m_items.at(index);
    if (item->isEmpty())
        return {0, 0};
    return QSizeF(item->sizeHint());
}

std::vector<FlowLayout::Row> FlowLayout::rows(double maxWidth) const
{
    std::vector<Row> lines;
    Row current;
    for (int i = 0; i < m_items.size(); ++i) {
        const QSizeF size = idealSize(i);
        // Only a line strictly wider than the maximum breaks; the first item of a line always stays.
        if (!current.items.empty() && current.width + m_spacing + size.width() > maxWidth) {
            lines.push_back(std::move(current));
            current = Row{};
        }
        current.width += current.items.empty() ? size.width() : m_spacing + size.width();
        current.items.push_back(i);
        current.height = std::max(current.height, size.height());
    }
    if (!current.items.empty())
        lines.push_back(std::move(current));
    return lines;
}

QSizeF FlowLayout::sizeThatFits(std::optional<double> proposedWidth) const
{
    const std::vector<Row> lines = rows(proposedWidth.value_or(std::numeric_limits<double>::infinity()));
    double width = 0;
    double height = 0;
    for (const Row& line : lines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    if (!lines.empty())
        height += m_lineSpacing * static_cast<double>(lines.size() - 1);
    return {proposedWidth.value_or(width), height};
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const double inner = std::max(0, width - margins.left() - margins.right());
    return static_cast<int>(std::ceil(sizeThatFits(inner).height())) + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSizeF size = sizeThatFits(std::nullopt);
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())))
        .grownBy(margins);
}

QSize FlowLayout::minimumSize() const
{
    // Any width will do: items wrap, and an over-wide item simply reaches past the edge.
    const QMargins margins = contentsMargins();
    return QSize(0, 0).grownBy(margins);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect bounds = contentsRect();
    double y = bounds.y();
    for (const Row& line : rows(bounds.width())) {
        double x = bounds.x();
        for (const int index : line.items) {
            const QSizeF size = idealSize(index);
            m_items.at(index)->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                                 static_cast<int>(std::lround(size.width())),
                                                 static_cast<int>(std::lround(size.height()))));
            x += size.width() + m_spacing;
        }
        y += line.height + m_lineSpacing;
    }
}

} // namespace VeltraneUI
