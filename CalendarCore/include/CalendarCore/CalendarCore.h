#pragma once

// Umbrella header of the calendar library: every public type.
#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/CivilMoment.h"
#include "CalendarCore/CivilTime.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/FixedOffsetTimeZone.h"
#include "CalendarCore/MoonPhase.h"
#include "CalendarCore/NewMoonExceptions.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/SystemTimeZone.h"
#include "CalendarCore/TimeZone.h"
#include "CalendarCore/WeekNumber.h"
#include "CalendarCore/YearMonthDay.h"
