#pragma once

// Umbrella header of the calendar library: every public type.
#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/SexagenaryCycle.h"
