#include "EditingViews/ReminderFormParts.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedFormView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

FormGroup FormGroup::begin(ThemedFormView& form, const QString& title)
{
    QWidget* content = form.widget();
    const auto before = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    form.addSection(title);
    FormGroup group;
    for (QWidget* widget : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::ranges::find(before, widget) != before.end())
            continue;
        group.m_widgets.push_back(widget);
        if (auto* heading = qobject_cast<RoleLabelView*>(widget))
            group.m_heading = heading;
    }
    return group;
}

void FormGroup::setVisible(bool visible) const
{
    for (QWidget* widget : m_widgets)
        widget->setVisible(visible);
}

namespace ReminderFormParts {

void tint(PageContext& context, QWidget* widget)
{
    context.follow(widget, [&context, widget] {
        QPalette palette = widget->palette();
        // The accent as a text on the page or on a menu's face stands at 4.5:1.
        const QPalette page = context.palette();
        const QColor accent = ThemeColors::legible(
            context.color(context.theme().accent()),
            {page.color(QPalette::Window), page.color(QPalette::Button), page.color(QPalette::Base)}, 4.5);
        // The disabled group keeps its muted text, so a control that is off looks off.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::ButtonText, accent);
            palette.setColor(group, QPalette::Highlight, accent);
        }
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, page.color(QPalette::Disabled, QPalette::ButtonText));
        widget->setPalette(palette);
    });
}

RoleLabelView* secondaryText(PageContext& context, DesignTokens::TypeRole role, QWidget* parent)
{
    auto* label = new RoleLabelView(context, role, {}, parent);
    label->setTone(RoleLabelView::Tone::secondary);
    label->setWordWrap(true);
    return label;
}

QWidget* column(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::xs));
    return widget;
}

std::vector<QAbstractButton*> inlineChoices(QWidget* parent, const std::vector<QString>& labels,
                                            const std::function<void(int)>& chosen)
{
    auto* group = new QButtonGroup(parent);
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button = new QRadioButton(labels[i], parent);
        button->setObjectName(QStringLiteral("choice%1").arg(i));
        group->addButton(button, static_cast<int>(i));
        parent->layout()->addWidget(button);
        buttons.push_back(button);
    }
    QObject::connect(group, &QButtonGroup::idClicked, parent, chosen);
    return buttons;
}

void selectData(QComboBox* menu, qlonglong value)
{
    menu->setCurrentIndex(menu->findData(value));
}

} // namespace ReminderFormParts

} // namespace VeltraneUI
