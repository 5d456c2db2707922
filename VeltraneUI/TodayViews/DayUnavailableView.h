#pragma once

#include "Today/DayUnavailable.h"

#include <QWidget>

namespace VeltraneUI {

class PageContext;

// Stands in place of a day that cannot be shown: why, in the interface language, and the buttons
// that fit the reason ("today", "retry", "report"). Decides nothing else; the screen acts on the
// requests.
class DayUnavailableView : public QWidget {
    Q_OBJECT
public:
    DayUnavailableView(PageContext& context, DayUnavailable::Reason reason, QWidget* parent = nullptr);

    [[nodiscard]] DayUnavailable::Reason reason() const noexcept { return m_reason; }

signals:
    void todayRequested();
    void retryRequested();
    void reportRequested();

private:
    const DayUnavailable::Reason m_reason;
};

} // namespace VeltraneUI
