#include "Foundation/DeepLink.h"

#include "Foundation/Ascii.h"
#include "Foundation/JumpLanding.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <QLatin1StringView>

namespace VeltraneUI {

namespace {

constexpr int hexValue(char c) noexcept
{
    if (isAsciiDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The non-empty pieces of `text` between separators.
std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto end = text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty())
            pieces.push_back(piece);
        if (end == std::string_view::npos)
            return pieces;
        text.remove_prefix(end + 1);
    }
}

// Printable ASCII only, every '%' followed by two hex digits: what a URL parser accepts as is.
bool isPlainUrlText(std::string_view text) noexcept
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c <= 0x20 || c >= 0x7f)
            return false;
        if (c == '%' && (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0))
            return false;
    }
    return true;
}

// Only called on plain URL text, so every escape is complete.
std::string percentDecoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            result.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

bool isSchemeText(std::string_view text) noexcept
{
    if (text.empty() || !isAsciiLetter(text.front()))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// An optional '+' and one or more ASCII digits, read without overflow; none otherwise.
std::optional<std::int64_t> decimal(std::string_view piece) noexcept
{
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : piece) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

struct UrlParts {
    std::string scheme;   // lower case
    std::string host;     // lower case
    std::string lastPathComponent;
    std::vector<std::pair<std::string, std::optional<std::string>>> queryItems;   // decoded
};

// scheme "://" host [path] ["?" query] ["#" fragment]; anything else (no authority, a user or port
// in it) is not a URL this app reads.
std::optional<UrlParts> splitUrl(std::string_view url)
{
    if (!isPlainUrlText(url))
        return std::nullopt;
    UrlParts parts;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || !isSchemeText(url.substr(0, colon)))
        return std::nullopt;
    parts.scheme = asciiLowercased(url.substr(0, colon));
    url.remove_prefix(colon + 1);
    if (!url.starts_with("//"))
        return std::nullopt;
    url.remove_prefix(2);
    url = url.substr(0, url.find('#'));

    const auto query = url.find('?');
    const std::string_view hierarchy = url.substr(0, query);
    const auto slash = hierarchy.find('/');
    const std::string_view host = hierarchy.substr(0, slash);
    if (host.find_first_of("@:%[]") != std::string_view::npos)
        return std::nullopt;
    parts.host = asciiLowercased(host);

    if (slash != std::string_view::npos) {
        const auto components = nonEmptyPieces(hierarchy.substr(slash), '/');
        if (!components.empty())
            parts.lastPathComponent = percentDecoded(components.back());
    }
    if (query != std::string_view::npos) {
        for (const std::string_view item : nonEmptyPieces(url.substr(query + 1), '&')) {
            const auto equals = item.find('=');
            std::optional<std::string> value;
            if (equals != std::string_view::npos)
                value = percentDecoded(item.substr(equals + 1));
            parts.queryItems.emplace_back(percentDecoded(item.substr(0, equals)), std::move(value));
        }
    }
    return parts;
}

} // namespace

std::string DeepLink::url() const
{
    if (const auto* link = std::get_if<Day>(&target))
        return "veltrane://day/" + link->date.description();
    const auto& link = std::get<Event>(target);
    std::string text = "veltrane://event/" + link.id.toString(QUuid::WithoutBraces).toUpper().toStdString();
    if (link.occurrence)
        text += "?on=" + link.occurrence->description();
    return text;
}

std::optional<DeepLink> DeepLink::parse(std::string_view url)
{
    const std::optional<UrlParts> parts = splitUrl(url);
    if (!parts || parts->scheme != scheme)
        return std::nullopt;
    if (parts->host == "day") {
        const auto date = parseDate(parts->lastPathComponent);
        return date ? std::optional(DeepLink::day(*date)) : std::nullopt;
    }
    if (parts->host == "event") {
        const auto id = parseUuid(parts->lastPathComponent);
        if (!id)
            return std::nullopt;
        std::optional<CivilDate> occurrence;
        const auto on = std::find_if(parts->queryItems.begin(), parts->queryItems.end(),
                                     [](const auto& item) { return item.first == "on"; });
        if (on != parts->queryItems.end() && on->second)
            occurrence = parseDate(*on->second);
        return DeepLink::event(*id, occurrence);
    }
    return std::nullopt;
}

std::optional<CivilDate> DeepLink::parseDate(std::string_view text)
{
    const auto pieces = nonEmptyPieces(text, '-');
    if (pieces.size() != 3 || pieces[0].size() != 4)
        return std::nullopt;
    const auto year = decimal(pieces[0]);
    const auto month = decimal(pieces[1]);
    const auto day = decimal(pieces[2]);
    if (!year || !month || !day)
        return std::nullopt;
    if (*month < 1 || *month > 12)
        return std::nullopt;
    if (*day < 1 || *day > JumpLanding::daysInMonth(*year, *month))
        return std::nullopt;
    if (*year < 1901 || *year > 2100)
        return std::nullopt;
    return CivilDate{*year, *month, *day};
}

std::optional<QUuid> DeepLink::parseUuid(std::string_view text)
{
    constexpr std::array<std::size_t, 4> hyphens{8, 13, 18, 23};
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphenHere = std::find(hyphens.begin(), hyphens.end(), i) != hyphens.end();
        if (hyphenHere ? text[i] != '-' : hexValue(text[i]) < 0)
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace VeltraneUI
