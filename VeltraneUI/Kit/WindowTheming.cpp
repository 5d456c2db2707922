#include "Kit/WindowTheming.h"

#include "Kit/PageContext.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace VeltraneUI {

namespace {

// Marks a window whose palette the theming gave it.
constexpr const char* themedWindowKey = "veltraneThemedWindow";

} // namespace

WindowTheming::WindowTheming(PageContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_context, &PageContext::changed, this, [this] {
        const QPalette colours = m_context.palette();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->property(themedWindowKey).toBool())
                window->setPalette(colours);
    });
}

bool WindowTheming::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish)
        if (auto* window = qobject_cast<QWidget*>(watched);
            window && window->isWindow()
            && (!window->testAttribute(Qt::WA_SetPalette) || window->property(themedWindowKey).toBool())) {
            window->setProperty(themedWindowKey, true);
            window->setPalette(m_context.palette());
        }
    return QObject::eventFilter(watched, event);
}

} // namespace VeltraneUI
