#pragma once

#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedFormView.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QImage>
#include <QMenu>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

// An empty form in English for one editor section to be built into, and its children by name.
struct SectionForm {
    VeltraneUI::PageContext context{VeltraneUI::PresentationPolicy({.language = VeltraneUI::Language::en})};
    VeltraneUI::ThemedFormView form{context};

    template <class T>
    T* child(const char* name) const
    {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
};

// A date picker's pop-up as the month grid looks: weeks from `firstDay`, the weekend in the text colour
// of the other days on a faint wash instead of the stock red.
inline void expectGridLookingPopUp(const QDateTimeEdit* picker, const VeltraneUI::PageContext& context, Qt::DayOfWeek firstDay)
{
    ASSERT_NE(picker, nullptr);
    const QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->firstDayOfWeek(), firstDay);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        const QTextCharFormat weekend = calendar->weekdayTextFormat(day);
        EXPECT_EQ(weekend.foreground().color(), context.palette().color(QPalette::Text)) << day;
        EXPECT_NE(weekend.background().color(), context.palette().color(QPalette::Base)) << day;
    }
}

// The navigation bar of a date picker's pop-up, opened as a click on the picker's drop-down arrow opens
// it, with the mouse elsewhere; none when it did not open.
inline QWidget* openedPopUpBar(QDateTimeEdit& picker)
{
    QStyleOptionComboBox option;
    option.initFrom(&picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = picker.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &picker);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget* calendar = picker.calendarWidget();
    auto* bar = calendar != nullptr ? calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")) : nullptr;
    if (bar == nullptr || !QTest::qWaitForWindowExposed(calendar->window()))
        return nullptr;
    return bar;
}

// The colour most of a picture is painted in.
inline QColor mostPainted(const QImage& shot)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    return QColor(std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first);
}

// How far a date picker's month arrows stand out from the navigation bar under them, as its pop-up draws
// them with the mouse elsewhere: the bar is the colour most of it is painted in, an arrow the pixel of
// its button that stands out most from the bar. The lower of the two arrows' contrast ratios; 0 when the
// pop-up did not open.
inline double popUpArrowContrast(QDateTimeEdit& picker)
{
    QWidget* bar = openedPopUpBar(picker);
    if (bar == nullptr)
        return 0;
    const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bar->window()->hide();
    const QColor paint = mostPainted(shot);
    double lowest = 21;
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        const auto* button = bar->findChild<QToolButton*>(QString::fromLatin1(name));
        if (button == nullptr)
            return 0;
        double most = 1;
        const QRect area = button->geometry().intersected(shot.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, VeltraneUI::ThemeColors::contrast(QColor(shot.pixel(x, y)), paint));
        lowest = std::min(lowest, most);
    }
    return lowest;
}

// How far the mark of the pop-up's month drop-down stands out from the bar, drawn as the arrows are:
// the mark is what the bar loses when the month button has no menu to drop down, and its contrast that
// of its pixel that stands out most from the bar's paint. 0 when the pop-up did not open or no mark shows.
inline double popUpMonthMarkContrast(QDateTimeEdit& picker)
{
    QWidget* bar = openedPopUpBar(picker);
    auto* month = bar != nullptr ? bar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")) : nullptr;
    if (month == nullptr || month->menu() == nullptr)
        return 0;
    const QImage marked = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMenu* const menu = month->menu();
    month->setMenu(nullptr);
    const QImage unmarked = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    month->setMenu(menu);
    bar->window()->hide();
    const QColor paint = mostPainted(marked);
    double most = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != unmarked.pixel(x, y))
                most = std::max(most, VeltraneUI::ThemeColors::contrast(QColor(marked.pixel(x, y)), paint));
    return most;
}
