#include "Kit/CalendarPopupLook.h"

#include "Foundation/MonthGridMetrics.h"
#include "Kit/PageContext.h"
#include "Kit/SymbolIcons.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>

namespace VeltraneUI {

namespace {

// `over` at `opacity` on top of `under`, as one opaque colour: the calendar fills its cells opaquely.
QColor washed(const QColor& under, const QColor& over, double opacity)
{
    const auto mix = [opacity](double a, double b) { return a + (b - a) * opacity; };
    return QColor::fromRgbF(static_cast<float>(mix(under.redF(), over.redF())),
                            static_cast<float>(mix(under.greenF(), over.greenF())),
                            static_cast<float>(mix(under.blueF(), over.blueF())));
}

} // namespace

void dressCalendarPopup(QDateTimeEdit& picker, const PageContext& context, int firstWeekday)
{
    QCalendarWidget* calendar = picker.calendarWidget();
    if (calendar == nullptr)
        return;
    // Qt counts Monday 1 ... Sunday 7; the grid Sunday 1 ... Saturday 7.
    const int weekday = std::clamp(firstWeekday, 1, 7);
    calendar->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(weekday == 1 ? 7 : weekday - 1));

    const QPalette palette = context.palette();
    const QColor accent = context.color(context.theme().accent());
    QTextCharFormat weekend;
    weekend.setBackground(washed(palette.color(QPalette::Base), accent, MonthGridMetrics::weekendTint));
    // The grid tells its weekend by the wash alone: its numbers keep the text colour of every other day.
    weekend.setForeground(palette.brush(QPalette::Text));
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, weekend);
    QTextCharFormat header;
    header.setForeground(context.color(DynamicColor::labelSecondary()));
    calendar->setHeaderTextFormat(header);

    // The arrows sit on the accent-filled navigation bar: they take the colour drawn on the accent.
    const QColor onAccent = context.color(context.theme().onAccent());
    if (auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(SymbolIcons::tintedIcon("chevron.left", onAccent));
    if (auto* next = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(SymbolIcons::tintedIcon("chevron.right", onAccent));
}

} // namespace VeltraneUI
