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
    checkOnly(m_segments, index);
}

std::optional<std::size_t> SegmentedChoiceView::current() const
{
    return checkedIndex(m_segments);
}

void checkOnly(const std::vector<QAbstractButton*>& buttons, std::optional<std::size_t> index)
{
    if (buttons.empty())
        return;
    // An exclusive group cannot show "none" unless it lets go for a moment.
    QButtonGroup* group = buttons.front()->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(index && *index == i);
    if (exclusive)
        group->setExclusive(true);
}

std::optional<std::size_t> checkedIndex(const std::vector<QAbstractButton*>& buttons)
{
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return std::nullopt;
}

} // namespace VeltraneUI
