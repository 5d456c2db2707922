#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/ClosedRange.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace CalendarCore {

// The library's one error type, thrown at its public boundary. It carries values, not messages:
// the screens build localized texts from kind() and the payload. what() is for logs only.
class CalendarCoreError : public std::exception {
public:
    enum class Kind {
        yearOutOfRange,          // requested(), supported()
        internalInconsistency,   // text()
        invalidGregorianDate,    // year(), month(), day()
        valueOutOfRange,         // requested(), supported(): an argument other than a year
    };

    [[nodiscard]] static CalendarCoreError yearOutOfRange(std::int64_t requested, ClosedRange supported);
    [[nodiscard]] static CalendarCoreError internalInconsistency(std::string text);
    [[nodiscard]] static CalendarCoreError invalidGregorianDate(const CivilDate& date);
    // `what` names the argument in what() ("lunation", "latitude"); the payload is the value and range.
    [[nodiscard]] static CalendarCoreError valueOutOfRange(std::string_view what, std::int64_t requested,
                                                           ClosedRange supported);
    // The inconsistency raised when a sui of 13 lunations has no month without a principal term.
    [[nodiscard]] static CalendarCoreError leapMonthNotFound(std::int64_t suiYear);

    [[nodiscard]] Kind kind() const noexcept { return m_kind; }
    // yearOutOfRange and valueOutOfRange payload; 0 and {0, 0} for the other kinds.
    [[nodiscard]] std::int64_t requested() const noexcept { return m_first; }
    [[nodiscard]] ClosedRange supported() const noexcept { return m_supported; }
    // internalInconsistency payload; empty for the other kinds.
    [[nodiscard]] const std::string& text() const noexcept { return m_text; }
    // invalidGregorianDate payload; 0 for the other kinds.
    [[nodiscard]] std::int64_t year() const noexcept { return m_first; }
    [[nodiscard]] std::int64_t month() const noexcept { return m_second; }
    [[nodiscard]] std::int64_t day() const noexcept { return m_third; }

    [[nodiscard]] const char* what() const noexcept override { return m_description.c_str(); }

    // Same kind and equal payloads.
    friend bool operator==(const CalendarCoreError& a, const CalendarCoreError& b) noexcept;

private:
    CalendarCoreError(Kind kind, std::string description);

    Kind m_kind;
    std::int64_t m_first = 0;
    std::int64_t m_second = 0;
    std::int64_t m_third = 0;
    ClosedRange m_supported;
    std::string m_text;
    std::string m_description;
};

} // namespace CalendarCore
