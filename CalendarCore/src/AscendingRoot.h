#pragma once

#include <cmath>

namespace CalendarCore {

// What ends a root search, and whether the correction of the closing step is still taken.
enum class FinalCorrection { skip, take };

struct RootSearch {
    double firstGuess = 0.0;        // Julian day (TT) to start from
    double toleranceDegrees = 0.0;  // a lag smaller than this ends the search
    int maxCorrections = 12;        // the search also ends after this many steps
    FinalCorrection finalCorrection = FinalCorrection::skip;
};

// The one search for the instant at which an angle that grows with time (the Sun's longitude, the
// Moon's elongation) rises through its target. `lag(t)` is the target minus the angle at Julian day
// t in degrees, folded to the nearer way round, so that it falls through zero at the root;
// `correction(lag)` is the time in days the angle takes to cover that lag. From the first guess,
// each step moves t by the correction until the lag is inside the tolerance.
//
// Window: the root must lie within half a turn of the angle from the first guess, or the folded lag
// points to the neighbouring root. Callers make the guess from the mean motion, which leaves it
// within days of the root. Never throws; returns the last estimate when the steps run out.
template <class Lag, class Correction>
[[nodiscard]] double ascendingRoot(const RootSearch& search, Lag lag, Correction correction) noexcept
{
    double t = search.firstGuess;
    for (int step = 0; step < search.maxCorrections; ++step) {
        const double remaining = lag(t);
        const bool converged = std::fabs(remaining) < search.toleranceDegrees;
        if (converged && search.finalCorrection == FinalCorrection::skip)
            return t;
        t += correction(remaining);
        if (converged)
            return t;
    }
    return t;
}

} // namespace CalendarCore
