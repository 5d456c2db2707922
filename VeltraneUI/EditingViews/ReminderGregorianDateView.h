#pragma once

#include "EditingViews/ReminderFormParts.h"

#ifndef Q_MOC_RUN
#include "Foundation/EventAlerts.h"
#endif

#include <QObject>

class QDateEdit;

namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ThemedFormView;

// The reminder editor's Gregorian day ("date") with the note a 29 February carries ("leapDayNote").
// The picker's day is the civil day as it is: no time zone stands between them. Its pop-up calendar
// starts its weeks on `firstWeekday` (1 = Sunday ... 7 = Saturday) and looks like the month grid.
class ReminderGregorianDateView : public QObject {
    Q_OBJECT
public:
    ReminderGregorianDateView(PageContext& context, ThemedFormView& form, int firstWeekday, QObject* parent = nullptr);

    // Offers `first`...`last` (widened to take in `day`), shows `day` and the note, all without
    // reporting a change.
    void show(const CivilDate& first, const CivilDate& last, const CivilDate& day, bool leapDayNote);
    [[nodiscard]] CivilDate day() const;
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

signals:
    // The user picked a day.
    void dayPicked(const VeltraneUI::CivilDate& day);

private:
    FormGroup m_group;
    QDateEdit* m_date = nullptr;
    RoleLabelView* m_leapDayNote = nullptr;
    bool m_filling = false;
};

} // namespace VeltraneUI
