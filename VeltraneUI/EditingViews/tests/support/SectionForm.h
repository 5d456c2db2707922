#pragma once

#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/ThemedFormView.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QString>
#include <QTextCharFormat>

#include <gtest/gtest.h>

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
