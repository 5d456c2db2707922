#pragma once

#include "EditingViews/ReminderFormParts.h"

#include <QObject>

#include <cstddef>
#include <optional>
#include <vector>

namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ThemedFormView;

// A section of the reminder editor listing what a lunar rule does in a year that lacks its day, one
// choice selected ("choice0", ...), optionally with a caption under the choices ("leapCaption").
class ReminderFallbackView : public QObject {
    Q_OBJECT
public:
    struct Words {
        QString title;
        std::vector<QString> choices;
        const char* name = "";
        const char* captionName = nullptr;   // none: no caption
    };

    ReminderFallbackView(PageContext& context, ThemedFormView& form, const Words& words, QObject* parent = nullptr);

    // Selects the choice at `index` without reporting it.
    void setCurrent(std::optional<std::size_t> index);
    [[nodiscard]] std::optional<std::size_t> current() const;
    // The caption's text; none hides it.
    void setCaption(const std::optional<QString>& caption);
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

signals:
    // The user picked the choice at `index`.
    void chosen(int index);

private:
    FormGroup m_group;
    std::vector<QAbstractButton*> m_choices;
    RoleLabelView* m_caption = nullptr;
};

} // namespace VeltraneUI
