#include "Kit/ScreenRoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace VeltraneUI::ScreenRoom {

namespace {

const QScreen* screenOf(const QWidget& window)
{
    const QWidget* parent = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = parent != nullptr && !window.isVisible() ? parent->screen() : window.screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QSize frameAround(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

// The size the window's body may take on its screen.
QSize roomOf(const QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (screen == nullptr)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize frame = frameAround(window);
    if (frame.isNull() && window.parentWidget() != nullptr)
        frame = frameAround(*window.parentWidget()->window());
    return screen->availableGeometry().size() - frame;
}

void fitNow(QWidget& window, QSize least)
{
    const QSize room = roomOf(window);
    // Only a minimum that the room cannot hold is set: one set here would no longer follow the layout.
    const QSize smallest = window.minimumSize().boundedTo(room.expandedTo(least));
    if (smallest != window.minimumSize())
        window.setMinimumSize(smallest);
    const QSize size = window.size().boundedTo(room).expandedTo(least);
    if (size != window.size())
        window.resize(size);
}

// Window managers frame a window after it is mapped. This waits for that frame, fits the window once
// more inside it, and then goes.
class FrameWatch final : public QObject {
public:
    static constexpr const char* name = "screenRoomFrameWatch";

    FrameWatch(QWidget& window, QSize least) : QObject(&window), m_window(window), m_least(least)
    {
        setObjectName(QString::fromLatin1(name));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched != &m_window || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            || !m_window.isVisible() || frameAround(m_window).isNull())
            return false;
        m_window.removeEventFilter(this);
        deleteLater();
        fitNow(m_window, m_least);
        const QScreen* screen = screenOf(m_window);
        if (screen == nullptr)
            return false;
        const QRect free = screen->availableGeometry();
        const QRect frame = m_window.frameGeometry();
        const QPoint onScreen(std::max(free.left(), std::min(frame.left(), free.right() + 1 - frame.width())),
                              std::max(free.top(), std::min(frame.top(), free.bottom() + 1 - frame.height())));
        if (onScreen != frame.topLeft())
            m_window.move(onScreen);
        return false;
    }

private:
    QWidget& m_window;
    const QSize m_least;
};

} // namespace

void fit(QWidget& window, QSize least)
{
    fitNow(window, least);
    delete window.findChild<QObject*>(QString::fromLatin1(FrameWatch::name), Qt::FindDirectChildrenOnly);
    new FrameWatch(window, least);
}

} // namespace VeltraneUI::ScreenRoom
