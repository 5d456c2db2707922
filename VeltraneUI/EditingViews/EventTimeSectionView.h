#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"
#endif

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTimeEdit;

namespace VeltraneUI {

class EventFormRowView;
class PageContext;
class ThemedFormView;

// When an event runs, as the time section shows and edits it.
struct EventTimes {
    bool allDay = false;
    CivilDate start{};
    std::int64_t startMinutes = 0;
    CivilDate end{};
    std::int64_t endMinutes = 0;
    friend bool operator==(const EventTimes&, const EventTimes&) = default;
};

// The event editor's time group: the all-day switch ("allDay"), the start's day and time ("startDate",
// "startTime") with the lunar date line under them ("lunarDateLine"), and the end's ("endDate",
// "endTime"). An all-day event hides both times. The pickers' calendars look like the month grid. The pickers speak the interface language and run in
// UTC, so that no clock change of the device's zone moves a civil day or time.
class EventTimeSectionView : public QObject {
    Q_OBJECT
public:
    // Starts a group in `form` and adds its rows. The date pickers' calendars start their weeks on
    // `firstWeekday` (1 = Sunday ... 7 = Saturday), as the month grid does.
    EventTimeSectionView(PageContext& context, ThemedFormView& form, int firstWeekday, QObject* parent = nullptr);

    // The captions, the pickers' formats and the lunar line's look in `language`.
    void present(Language language);
    // Shows `times` and the lunar date line (none hides it) without reporting a change. A day the
    // pickers cannot show is shown held to their range, or as today when it is not a day at all.
    void show(const EventTimes& times, const std::optional<std::string>& lunarLine);
    // What the controls show now.
    [[nodiscard]] EventTimes times() const;

signals:
    // The user changed a control.
    void allDayChanged(bool allDay);
    void startDayChanged(const VeltraneUI::CivilDate& day);
    void startMinutesChanged(std::int64_t minutes);
    void endDayChanged(const VeltraneUI::CivilDate& day);
    void endMinutesChanged(std::int64_t minutes);

private:
    PageContext& m_context;
    int m_firstWeekday;
    bool m_filling = false;
    QCheckBox* const m_allDay;
    QDateEdit* const m_startDate;
    QTimeEdit* const m_startTime;
    QDateEdit* const m_endDate;
    QTimeEdit* const m_endTime;
    QLabel* const m_lunarLine;
    EventFormRowView* m_allDayRow = nullptr;
    EventFormRowView* m_startRow = nullptr;
    EventFormRowView* m_endRow = nullptr;
};

} // namespace VeltraneUI
