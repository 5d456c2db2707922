#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/DesignTokens.h"
#endif

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QComboBox;
class QWidget;

namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ThemedFormView;

// The widgets one `addSection` put into a form: its heading (when titled) and its group, shown and
// hidden together.
class FormGroup {
public:
    FormGroup() = default;
    // Starts a section of `form` under `title` (none for no heading).
    [[nodiscard]] static FormGroup begin(ThemedFormView& form, const QString& title = {});

    void setVisible(bool visible) const;
    [[nodiscard]] RoleLabelView* heading() const noexcept { return m_heading; }

private:
    std::vector<QWidget*> m_widgets;
    RoleLabelView* m_heading = nullptr;
};

// The small pieces the reminder editor's sections are made of.
namespace ReminderFormParts {

// Keeps `widget`'s button text and highlight in the theme's accent.
void tint(PageContext& context, QWidget* widget);
// A wrapping label in the secondary tone.
[[nodiscard]] RoleLabelView* secondaryText(PageContext& context, DesignTokens::TypeRole role, QWidget* parent = nullptr);
// A widget with a column layout and no margins.
[[nodiscard]] QWidget* column(QWidget* parent = nullptr);
// Choices listed as radio buttons ("choice0", ...) in `parent`'s layout, one selected.
[[nodiscard]] std::vector<QAbstractButton*> inlineChoices(QWidget* parent, const std::vector<QString>& labels,
                                                          const std::function<void(int)>& chosen);
// Selects the item whose data is `value` (none when no item has it).
void selectData(QComboBox* menu, qlonglong value);

} // namespace ReminderFormParts

} // namespace VeltraneUI
