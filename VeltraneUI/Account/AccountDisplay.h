#pragma once

#include "Foundation/Language.h"
#include "Foundation/QtZone.h"

#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the account page writes what the server sends: its dates and its byte counts.
namespace VeltraneUI::AccountDisplay {

// The instant of an ISO 8601 internet date-time ("2026-03-01T08:15:00Z", with or without a fraction
// of a second, "Z" or an offset); none for anything else, a plain date included. Milliseconds since
// the epoch.
[[nodiscard]] std::optional<std::int64_t> parseInstant(std::string_view text);

// The day of such a text in `zone`, as an abbreviated date of the language: "Mar 1, 2026",
// "2026年3月1日", "2026. 3. 1.". A text that is no date-time shows its first 10 characters.
[[nodiscard]] std::string shownDate(std::string_view text, Language language,
                                    const QTimeZone& zone = currentQtZone());

// Bytes in 1000s, as a file size: "0 KB", "512 KB", "1.5 MB", "2.25 GB". Never bytes or TB.
[[nodiscard]] std::string byteCount(std::int64_t bytes);

} // namespace VeltraneUI::AccountDisplay
