#pragma once

#include <QObject>
#include <QPalette>

#include <optional>

namespace VeltraneUI {

class PageContext;

// Windows do not take their parent's palette, so a message box, menu, file dialog or pop-up of a dark
// window would be light. From its making on, every window that shows without a palette of its own
// takes the context's palette and keeps it in step with the context's changes. Menus' rows and buttons'
// icons follow the text size. Main thread only.
class WindowTheming : public QObject {
    Q_OBJECT
public:
    explicit WindowTheming(PageContext& context, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The palette and font of menus and the size of buttons' icons, from the context.
    void themeApplication();

    PageContext& m_context;
    std::optional<QPalette> m_menuPalette;
};

} // namespace VeltraneUI
