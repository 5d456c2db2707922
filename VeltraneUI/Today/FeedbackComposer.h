#pragma once

#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/ClosedRange.h>
#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The mail with which a user reports a date error: the subject, the six-line body and the mailto
// address joining them. Pure; any thread.
namespace VeltraneUI::FeedbackComposer {

using CalendarCore::CivilDate;

// The support mailbox; it goes into the address unencoded, so it holds only characters a mailto
// address may carry as they are.
inline constexpr std::string_view recipient = VELTRANE_SUPPORT_ADDRESS;
// Support answers within this many working days.
inline constexpr int responseWorkingDays = 5;

// The facts that go with every report.
struct Context {
    CivilDate viewedDate{};
    std::string timeZoneIdentifier{};
    RegionCode regionCode = RegionCode::TW;
    Language language = Language::en;
    std::string appVersion{};
    CalendarCore::ClosedRange engineYears{1901, 2100};
    friend bool operator==(const Context&, const Context&) = default;
};

// The body's lines, in order.
enum class Field { viewedDate, timeZone, region, language, version, engineRange };

[[nodiscard]] std::string subject(Language language);
// Six "label: value" lines, then two line feeds.
[[nodiscard]] std::string body(const Context& context);
// "mailto:" + recipient + "?subject=" + subject + "&body=" + body, both encoded; none when it cannot
// be formed.
[[nodiscard]] std::optional<std::string> mailtoURL(const Context& context);

// Every byte outside the query characters that may stand unencoded (less "&", "+" and "?") as "%XX".
[[nodiscard]] std::string percentEncoded(std::string_view text);

} // namespace VeltraneUI::FeedbackComposer

template <>
struct CalendarCore::EnumTraits<VeltraneUI::FeedbackComposer::Field> {
    using Raw = std::string_view;
    using Field = VeltraneUI::FeedbackComposer::Field;
    static constexpr std::array allCases{Field::viewedDate, Field::timeZone,  Field::region,
                                         Field::language,   Field::version,   Field::engineRange};
    static constexpr Raw rawValue(Field field) noexcept
    {
        constexpr std::array<Raw, 6> names{"viewedDate", "timeZone", "region", "language", "version", "engineRange"};
        return names[static_cast<std::size_t>(field)];
    }
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::FeedbackComposer::Field>());
