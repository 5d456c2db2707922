#pragma once

#include "DayPresentation/FullSpirits.h"
#include "Kit/PageView.h"

#include <set>

class QVBoxLayout;

namespace VeltraneUI {

class PageContext;

// The full spirit list of one civil day: a reference line that leads to the sources, a card of the
// seven readings, each row opening to show its source note, and the shared reference and cultural
// notes. Its only state is which rows are open.
class FullSpiritsPage : public PageView {
    Q_OBJECT
public:
    FullSpiritsPage(PageContext& context, std::int64_t year, std::int64_t month, std::int64_t day,
                    QWidget* parent = nullptr);

    [[nodiscard]] const std::set<FullSpirits::Row>& expanded() const noexcept { return m_expanded; }
    // Opens a closed row and closes an open one; a row the day does not show is ignored.
    void toggle(FullSpirits::Row row);

signals:
    // The reference line or the footer's sources link was clicked.
    void sourcesRequested();

private:
    QWidget* buildReferenceLink();
    QWidget* buildItemCard();
    QWidget* buildFooter();

    PageContext& m_context;
    const std::int64_t m_year;
    const std::int64_t m_month;
    const std::int64_t m_day;
    std::set<FullSpirits::Row> m_expanded;
};

} // namespace VeltraneUI
