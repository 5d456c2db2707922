#pragma once

#include <QWidget>

#include <QStringList>

#include <initializer_list>

class QColor;
class QComboBox;
class QFont;
class QLabel;


namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ThemedFormView;

// One row of the event editor's form: the caption, then the controls on the trailing side, and an
// optional note under them. The caption ("fieldLabel") is set by the section that owns the row.
class EventFormRowView : public QWidget {
    Q_OBJECT
public:
    // A fixed caption keeps its width and pushes the controls to the trailing side; a wrapping one
    // (the countdown switch's longer caption) takes the room beside them.
    enum class Caption { fixed, wrapping };

    // Adds the row to `form`'s current group; the form takes it.
    EventFormRowView(PageContext& context, ThemedFormView& form, std::initializer_list<QWidget*> controls,
                     QLabel* note = nullptr, Caption caption = Caption::fixed);

    [[nodiscard]] RoleLabelView* caption() const noexcept { return m_caption; }
    // The frame the form wraps around the row, which is what hides or shows the whole row.
    [[nodiscard]] QWidget* frame();

    // A plain-text note for under a row or a group, in a colour of its own ("name").
    [[nodiscard]] static QLabel* note(const char* name);
    // Sets a note in `font` and `colour`.
    static void tint(QLabel* note, const QFont& font, const QColor& colour);
    // Puts `content` under the group, on the form's background rather than in a row.
    static void addFooter(ThemedFormView& form, QWidget* content);
    // A menu that fits its longest choice ("name").
    [[nodiscard]] static QComboBox* menu(const char* name);
    // Lists `labels` in `menu` when they differ from what it lists, then selects `current` (-1: none),
    // all without the menu reporting a choice.
    static void fill(QComboBox* menu, const QStringList& labels, int current);

private:
    RoleLabelView* const m_caption;
};

} // namespace VeltraneUI
