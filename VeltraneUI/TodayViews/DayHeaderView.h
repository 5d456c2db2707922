#pragma once

#include "Today/DayHeaderContent.h"

#include <QWidget>

class QHBoxLayout;

namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ShapeButtonView;

// The head of a day page: title, facts line, distance line and the previous / today / next buttons,
// drawn from a `DayHeaderContent`. Buttons are named "previous", "today" and "next".
class DayHeaderView : public QWidget {
    Q_OBJECT
public:
    DayHeaderView(PageContext& context, DayHeaderContent content, QWidget* parent = nullptr);

    void setContent(DayHeaderContent content);
    [[nodiscard]] const DayHeaderContent& content() const noexcept { return m_content; }

signals:
    void previousRequested();
    void todayRequested();
    void nextRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildButtons();
    // Shares the row's width so that each button's text stays on one line where the row allows.
    void spreadButtons();

    PageContext& m_context;
    DayHeaderContent m_content;
    std::vector<DayHeaderContent::Button> m_shownButtons;
    RoleLabelView* const m_title;
    RoleLabelView* const m_meta;
    RoleLabelView* const m_distance;
    QWidget* const m_buttonRow;
    QHBoxLayout* const m_buttons;
};

} // namespace VeltraneUI
