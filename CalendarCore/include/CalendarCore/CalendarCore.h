#pragma once

// Umbrella header of the calendar library: every public type.
