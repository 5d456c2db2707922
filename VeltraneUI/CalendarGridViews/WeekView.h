#pragma once

// moc cannot parse the C++20 library headers these pull in; it needs none of their types.
#ifndef Q_MOC_RUN
#include "CalendarGrid/WeekModel.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"
#include "Schedule/EventItem.h"
#endif

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScrollArea;

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

class PageContext;

// The seven days of the week around an anchor day: a header strip with each day's number and the
// sub-line the month grid gives it, a row of all-day and multi-day events when there are any, then a
// scrolling 24-hour grid with the timed events as blocks in their day's column and a line at the
// current time. The header strip and the all-day row stay put while the hour grid scrolls.
// A click on a header selects the day, a second click on the selected day asks to open it; a click
// on an event asks to open it; a click on an empty hour asks for a new event on the clicked column's
// day (the anchor for a click in the time gutter). Everything but the selection is recomputed from
// the inputs; paging belongs to the owner.
class WeekView : public QWidget {
    Q_OBJECT
public:
    WeekView(PageContext& context, const CivilDate& anchor, const AppPreferences& preferences, QWidget* parent = nullptr);
    ~WeekView() override;

    void setAnchor(const CivilDate& anchor);
    [[nodiscard]] const CivilDate& anchor() const noexcept { return m_anchor; }
    void setEvents(std::vector<EventItem> events);
    void setPreferences(const AppPreferences& preferences);
    // The current instant and the zone in which it gives today and the current minute.
    void setNow(std::int64_t secondsSince1970, std::shared_ptr<const CalendarCore::TimeZone> timeZone);

    [[nodiscard]] const std::array<CivilDate, 7>& week() const noexcept { return m_week; }
    [[nodiscard]] const WeekModel::Split& eventSlots() const noexcept { return m_split; }
    [[nodiscard]] const std::optional<CivilDate>& selected() const noexcept { return m_selected; }
    [[nodiscard]] const std::array<std::optional<std::string>, 7>& subLines() const noexcept { return m_subLines; }
    [[nodiscard]] std::optional<WeekModel::NowIndicator> nowIndicator() const;
    // The header cell of week day `index` (0-6), the hour grid and its scroll area.
    [[nodiscard]] QWidget* headerCell(std::size_t index) const noexcept;
    [[nodiscard]] QWidget* hourGrid() const noexcept { return m_hourGrid; }
    [[nodiscard]] QScrollArea* hourScroll() const noexcept { return m_scroll; }
    // Scrolls the hour grid to the hour of the anchor day's earliest timed event, never later than 08:00.
    void scrollToFirstHour();

signals:
    void daySelected(int year, int month, int day);
    void openDayRequested(int year, int month, int day);
    // The event's id and the first day of the occurrence that was clicked.
    void openEventRequested(const QString& eventID, int year, int month, int day);
    void newEventRequested(int year, int month, int day, int minutes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class WeekHourGrid;
    friend class WeekHeaderCell;
    friend class WeekAllDayRow;

    void rebuild();
    void tapHeader(std::size_t index);
    void openSlot(const WeekModel::Slot& slot);

    PageContext& m_context;
    CivilDate m_anchor;
    AppPreferences m_preferences;
    std::vector<EventItem> m_events;
    std::int64_t m_now = 0;
    std::shared_ptr<const CalendarCore::TimeZone> m_timeZone;
    std::optional<CivilDate> m_selected;

    std::array<CivilDate, 7> m_week{};
    WeekModel::Split m_split;
    std::array<std::optional<std::string>, 7> m_subLines;
    CivilDate m_today;

    std::array<QWidget*, 7> m_headers{};
    QWidget* const m_allDayRow;
    QWidget* const m_divider;
    QScrollArea* const m_scroll;
    QWidget* const m_hourGrid;
};

} // namespace VeltraneUI
