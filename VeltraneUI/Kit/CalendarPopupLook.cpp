#include "Kit/CalendarPopupLook.h"

#include "Foundation/MonthGridMetrics.h"
#include "Kit/PageContext.h"
#include "Kit/SymbolIcons.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QPainter>
#include <QPolygonF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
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

// The month button's drop-down mark in the button's text colour, which the calendar sets to the colour
// drawn on the accent while the button lies flat on its bar. The desktop style draws it in the window's
// text colour, faded, which all but vanishes on the accent.
class MonthMarkStyle final : public QProxyStyle {
public:
    MonthMarkStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (control != CC_ToolButton || button == nullptr || !(button->features & QStyleOptionToolButton::HasMenu)
            || (button->subControls & SC_ToolButtonMenu) || painter == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionToolButton unmarked = *button;
        unmarked.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &unmarked, painter, widget);
        // Where the desktop style puts it: the lower trailing corner.
        const int indicator = pixelMetric(PM_MenuButtonIndicator, button, widget);
        const QRect area = visualRect(button->direction, button->rect,
                                      QRect(button->rect.right() + 4 - indicator, button->rect.height() - indicator + 4,
                                            indicator - 5, indicator - 5));
        const QPolygonF mark{{QPointF(area.left(), area.top() + area.height() * 0.25),
                              QPointF(area.right() + 1, area.top() + area.height() * 0.25),
                              QPointF(area.left() + (area.width() / 2.0), area.top() + area.height() * 0.8)}};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(button->palette.buttonText());
        painter->drawPolygon(mark);
        painter->restore();
    }
};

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
    // Its mark takes the month's text colour, which the calendar keeps on-accent while the button lies flat.
    if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        month != nullptr && dynamic_cast<MonthMarkStyle*>(month->style()) == nullptr) {
        auto* style = new MonthMarkStyle;
        style->setParent(month);
        month->setStyle(style);
    }
}

} // namespace VeltraneUI
