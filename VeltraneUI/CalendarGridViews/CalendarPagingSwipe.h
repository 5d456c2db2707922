#pragma once

#include <QObject>
#include <QPointF>

#include <optional>

namespace VeltraneUI {

// Attaches the paging drag to a widget without taking its clicks: it watches the widget's mouse
// events, and when a drag of at least 30 points ends it judges the whole translation by
// CalendarPaging::swipe. A drag to the left asks for the next period, to the right for the previous;
// the release that ends a page turn is not passed on. More widgets (the children that take the
// presses) may be watched by installing this filter on them.
class CalendarPagingSwipe : public QObject {
    Q_OBJECT
public:
    // Watches `target` (and is owned by it).
    explicit CalendarPagingSwipe(QObject& target);

signals:
    void previousRequested();
    void nextRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QPointF> m_pressAt;
};

} // namespace VeltraneUI
