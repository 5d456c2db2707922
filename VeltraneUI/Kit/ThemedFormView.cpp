/*
 * Lays out each labelled field as one row, caption leading and field trailing, and hands it to the
 * grouped scroll view's addRow.
 */
#include "Kit/ThemedFormView.h"

#include "Foundation/Spacing.h"
#include "Kit/RoleLabelView.h"

#include <QHBoxLayout>

namespace VeltraneUI {

ThemedFormView::ThemedFormView(PageContext& context, QWidget* parent) : GroupedScrollView(context, parent)
{
    setObjectName("themedForm");
}

QWidget* ThemedFormView::addField(const QString& label, QWidget* field)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::md));
    auto* caption = new RoleLabelView(context(), DesignTokens::TypeRole::body, label, row);
    caption->setObjectName("fieldLabel");
    // The caption is a separate widget, so the field carries the same text for screen readers.
    field->setAccessibleName(label);
    layout->addWidget(caption);
    layout->addStretch(1);
    layout->addWidget(field);
    addRow(row);
    return caption;
}

} // namespace VeltraneUI
