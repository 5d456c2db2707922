#include "Kit/SegmentedChoiceView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace VeltraneUI {

SegmentedChoiceView::SegmentedChoiceView(const std::vector<QString>& labels, Widths widths, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i], this);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        m_group->addButton(button, static_cast<int>(i));
        if (widths == Widths::equal) {
            layout->addWidget(button, 1);
        } else {
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            layout->addWidget(button);
        }
        m_segments.push_back(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedChoiceView::chosen);
}

void SegmentedChoiceView::setCurrent(std::optional<std::size_t> index)
{
    // An exclusive group cannot show "none" unless it lets go for a moment.
    m_group->setExclusive(false);
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(index && *index == i);
    m_group->setExclusive(true);
}

std::optional<std::size_t> SegmentedChoiceView::current() const
{
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        if (m_segments[i]->isChecked())
            return i;
    return std::nullopt;
}

} // namespace VeltraneUI
