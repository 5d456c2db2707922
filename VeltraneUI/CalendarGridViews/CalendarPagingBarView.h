#pragma once

// moc cannot parse the C++20 library headers these pull in; it needs none of their types.
#ifndef Q_MOC_RUN
#include "CalendarGrid/CalendarPaging.h"
#endif

#include <QWidget>

class QToolButton;

namespace VeltraneUI {

class PageContext;

// The previous, optional today, and next buttons above a calendar grid, tinted with the theme's
// accent. It only reflects whether a step is possible; the owner decides and does the paging.
class CalendarPagingBarView : public QWidget {
    Q_OBJECT
public:
    enum class TodayButton { hidden, shown };

    CalendarPagingBarView(PageContext& context, CalendarPaging::Mode mode, TodayButton today,
                          QWidget* parent = nullptr);

    void setMode(CalendarPaging::Mode mode);
    void setCanPrevious(bool canPrevious);
    void setCanNext(bool canNext);

signals:
    void previousRequested();
    void nextRequested();
    void todayRequested();

private:
    void refresh();

    PageContext& m_context;
    QToolButton* const m_previous;
    QToolButton* const m_today;   // null without a today button
    QToolButton* const m_next;
    CalendarPaging::Mode m_mode;
};

} // namespace VeltraneUI
