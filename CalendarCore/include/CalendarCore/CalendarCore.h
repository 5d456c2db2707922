#pragma once

// Umbrella header of the calendar library: every public type.
#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/ExtraSpirits.h"
#include "CalendarCore/RawValue.h"
#include "CalendarCore/SpiritOrigin.h"
#include "CalendarCore/SpiritThings.h"
#include "CalendarCore/YongshiVocabulary.h"
