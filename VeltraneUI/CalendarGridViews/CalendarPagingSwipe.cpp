#include "CalendarGridViews/CalendarPagingSwipe.h"

#include "CalendarGrid/CalendarPaging.h"

#include <QEvent>
#include <QMouseEvent>

#include <cmath>

namespace VeltraneUI {

namespace {
constexpr double minimumDragDistance = 30;   // points before a press counts as a drag
}

CalendarPagingSwipe::CalendarPagingSwipe(QObject& target) : QObject(&target)
{
    target.installEventFilter(this);
}

bool CalendarPagingSwipe::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_pressAt = static_cast<QMouseEvent*>(event)->globalPosition();
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressAt && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QPointF translation = static_cast<QMouseEvent*>(event)->globalPosition() - *m_pressAt;
            m_pressAt.reset();
            if (std::hypot(translation.x(), translation.y()) >= minimumDragDistance) {
                if (const auto direction = CalendarPaging::swipe(translation.x(), translation.y())) {
                    emit (*direction == CalendarPaging::SwipeDirection::next ? nextRequested() : previousRequested());
                    return true;   // a page turn, not a click on what lies under the pointer
                }
            }
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace VeltraneUI
