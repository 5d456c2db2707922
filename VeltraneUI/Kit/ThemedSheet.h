#pragma once

#include <QDialog>

#include <initializer_list>

class QVBoxLayout;

namespace VeltraneUI {

class PageContext;

// A sheet: a window-modal dialog over its parent window that opens at 560 by 720 and cannot be made
// smaller than 520 by 560, on the palette's paper (the desktop's window colour with the system palette).
// On a screen too small for it the sheet opens only as large as the screen's free area, less its
// frame: its content scrolls or squeezes, and nothing of it is out of reach.
class ThemedSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize minimumSheetSize{520, 560};
    static constexpr QSize idealSheetSize{560, 720};

    explicit ThemedSheet(PageContext& context, QWidget* parent = nullptr);

    // Puts the sheet's content in place of any earlier content. Takes ownership.
    void setContent(QWidget* content);
    [[nodiscard]] QWidget* content() const noexcept { return m_content; }

protected:
    // While a save the sheet handed over is under way: the `held` controls take nothing and the
    // pointer says the sheet is busy; or all of it again.
    void showSaving(bool saving, std::initializer_list<QWidget*> held);

public slots:
    void setVisible(bool visible) override;

private:
    void refresh();

    PageContext& m_context;
    QVBoxLayout* const m_layout;
    QWidget* m_content = nullptr;
};

// Paints the checkable push buttons inside `row` as a segmented control in the theme's accent, so the
// chosen segment stands out in the light and the dark palette alike; follows theme changes.
void paintSegments(PageContext& context, QWidget* row);

} // namespace VeltraneUI
