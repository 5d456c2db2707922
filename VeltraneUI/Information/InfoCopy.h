#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/ObservatoryTermDates.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::InfoCopy {

// The maker's contact data: build settings, shown as they are in every language.
namespace Company {
inline constexpr std::string_view entity = VELTRANE_COMPANY_ENTITY;
inline constexpr std::string_view address = VELTRANE_COMPANY_ADDRESS;
inline constexpr std::string_view email = VELTRANE_SUPPORT_ADDRESS;
// The host name of VELTRANE_SITE_ORIGIN.
[[nodiscard]] std::string siteHost();
} // namespace Company

// One section of the about or data-notes page: a header, selectable lines, an optional small note.
struct Section {
    std::string title;
    std::vector<std::string> lines;
    std::string note;   // empty for none
};

// The online service's device code as the about page shows it.
struct DeviceCode {
    std::optional<std::string> code;   // none until the service has issued one
    bool onlineServiceOn = false;
};

extern const LocalizedText aboutTitle, dataNotesTitle, featureTour, verifiedDifferently, reportRow;

// `appVersion` is shown unchanged after the version prefix.
[[nodiscard]] std::vector<Section> aboutSections(Language language, std::string_view appVersion,
                                               const DeviceCode& device);
[[nodiscard]] std::vector<Section> dataNotesSections(Language language);

// A solar term shown on the Observatory's date, as the data notes list it: "1917 大雪".
struct ExceptionLabel {
    std::string text;
    bool monthBoundary = false;   // a sectional term: the month change keeps the computed moment
};
[[nodiscard]] ExceptionLabel exceptionLabel(const CalendarCore::ObservatoryTermDate& row, Language language);
// The data notes' list of those terms, with the note naming the month-boundary ones.
[[nodiscard]] Section solarTermExceptionSection(Language language);

// The line under the report row: where the mail goes and how soon we answer.
[[nodiscard]] std::string supportNote(Language language);

} // namespace VeltraneUI::InfoCopy
