#pragma once

#include "WidgetHost.h"

#include "Kit/PageContext.h"
#include "WidgetSharedViews/VeltraneWidgetView.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

class QMenu;

namespace VeltraneUI {
class SingleInstance;
}

namespace VeltraneWidgets {

// The widget's window: a small frameless window kept below other windows and out of the taskbar
// (on Wayland, where a window cannot place itself, an ordinary small window), in the size the user
// chose, drawing the host's current entry on the palette of its snapshot. A click opens the app on
// the shown day; a drag moves the window; the context menu opens the app, changes the size, turns
// the start at login on or off and closes the widget.
class DesktopWidgetView : public QWidget {
    Q_OBJECT
public:
    // `autostartFile` is where the entry that starts the widget at login goes when the user asks.
    DesktopWidgetView(WidgetHost& host, QString autostartFile, QWidget* parent = nullptr);

    [[nodiscard]] VeltraneUI::VeltraneWidgetView& dayView() noexcept { return *m_day; }
    [[nodiscard]] VeltraneUI::PageContext& context() noexcept { return m_context; }
    // The context menu as it would open now.
    [[nodiscard]] QMenu* buildMenu();

    // Follows `instance`: a later start of the widget brings this window forward, as the app's own
    // second start does with its window.
    void followInstance(VeltraneUI::SingleInstance& instance);
    // Shows the window if it was hidden or minimized, raises and activates it. A window kept below
    // the others comes above them until it loses the focus, then goes below again.
    void comeForward();

    // The desktop entry that starts `program` at login.
    [[nodiscard]] static QString autostartEntry(const QString& program);
    // $XDG_CONFIG_HOME/autostart/veltrane-widget.desktop.
    [[nodiscard]] static QString userAutostartFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void applySize();
    void setStartAtLogin(bool on);
    // Opens the app; says so beside the widget when it cannot be started.
    void openApp();

    WidgetHost& m_host;
    QString m_autostartFile;
    VeltraneUI::PageContext m_context;
    VeltraneUI::VeltraneWidgetView* const m_day;
    std::optional<QPoint> m_pressAt;
    QTimer m_savePosition;
    bool m_liftedFromBelow = false;   // brought forward: kept below again once it loses the focus
};

} // namespace VeltraneWidgets
