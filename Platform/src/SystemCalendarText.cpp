#include "Platform/SystemCalendarStore.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <array>
#include <cstdio>

namespace Platform::SystemCalendarText {

namespace {

// Windows zone names that calendar servers write as TZID, with the IANA zone of the Unicode CLDR
// mapping for their main territory ("001").
struct WindowsZoneRow {
    std::string_view windows;
    std::string_view iana;
};

inline constexpr std::array<WindowsZoneRow, 40> windowsZoneRows{{
    {"AUS Eastern Standard Time",      "Australia/Sydney"},
    {"Alaskan Standard Time",          "America/Anchorage"},
    {"Arabian Standard Time",          "Asia/Dubai"},
    {"Atlantic Standard Time",         "America/Halifax"},
    {"Central America Standard Time",  "America/Guatemala"},
    {"Central Europe Standard Time",   "Europe/Budapest"},
    {"Central European Standard Time", "Europe/Warsaw"},
    {"Central Standard Time",          "America/Chicago"},
    {"China Standard Time",            "Asia/Shanghai"},
    {"Cen. Australia Standard Time",   "Australia/Adelaide"},
    {"E. Australia Standard Time",     "Australia/Brisbane"},
    {"E. Europe Standard Time",        "Europe/Chisinau"},
    {"E. South America Standard Time", "America/Sao_Paulo"},
    {"Eastern Standard Time",          "America/New_York"},
    {"Egypt Standard Time",            "Africa/Cairo"},
    {"FLE Standard Time",              "Europe/Kiev"},
    {"GMT Standard Time",              "Europe/London"},
    {"GTB Standard Time",              "Europe/Bucharest"},
    {"Greenwich Standard Time",        "Atlantic/Reykjavik"},
    {"Hawaiian Standard Time",         "Pacific/Honolulu"},
    {"India Standard Time",            "Asia/Kolkata" },
    {"Israel Standard Time",           "Asia/Jerusalem"},
    {"Korea Standard Time",            "Asia/Seoul"},
    {"Mountain Standard Time",         "America/Denver"},
    {"New Zealand Standard Time",      "Pacific/Auckland"},
    {"Pacific Standard Time",          "America/Los_Angeles"},
    {"Romance Standard Time",          "Europe/Paris"},
    {"Russian Standard Time",          "Europe/Moscow"},
    {"SA Pacific Standard Time",       "America/Bogota"},
    {"SE Asia Standard Time",          "Asia/Bangkok"},
    {"Singapore Standard Time",        "Asia/Singapore"},
    {"South Africa Standard Time",     "Africa/Johannesburg"},
    {"Taipei Standard Time",           "Asia/Taipei"},
    {"Tokyo Standard Time",            "Asia/Tokyo"},
    {"Turkey Standard Time",           "Europe/Istanbul"},
    {"US Mountain Standard Time",      "America/Phoenix"},
    {"UTC",                            "Etc/UTC"},
    {"W. Australia Standard Time",     "Australia/Perth"},
    {"W. Europe Standard Time",        "Europe/Berlin"},
    {"West Asia Standard Time",        "Asia/Tashkent"},
}};

bool knownZone(std::string_view name)
{
    return !name.empty() && CalendarCore::SystemTimeZone::named(name) != nullptr;
}

} // namespace

std::optional<std::string> ianaZone(std::string_view tzid)
{
    if (tzid.empty() || tzid.size() > 256)
        return std::nullopt;
    for (const auto& row : windowsZoneRows)
        if (row.windows == tzid)
            return std::string(row.iana);
    // "/mozilla.org/20050126_1/America/New_York", "/freeassociation.sourceforge.net/Tzfile/Europe/London":
    // the longest tail after a '/' that the database knows.
    std::string_view tail = tzid;
    while (!tail.empty()) {
        if (tail.front() != '/' && knownZone(tail))
            return std::string(tail);
        const auto slash = tail.find('/');
        if (slash == std::string_view::npos)
            break;
        tail.remove_prefix(slash + 1);
    }
    return std::nullopt;
}

std::string sha256Hex(std::string_view text)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                                       QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

std::string nameBasedUuid(std::string_view text)
{
    QByteArray digest = QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                                 QCryptographicHash::Sha256);
    auto* bytes = reinterpret_cast<unsigned char*>(digest.data());
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        out += pair;
    }
    return out;
}

} // namespace Platform::SystemCalendarText
