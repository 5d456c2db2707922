#include "Foundation/DesktopLocale.h"

#include "Foundation/Ascii.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace VeltraneUI {

namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

bool isRegion(std::string_view subtag)
{
    return (subtag.size() == 2 && std::ranges::all_of(subtag, isAsciiLetter))
        || (subtag.size() == 3 && std::ranges::all_of(subtag, isAsciiDigit));
}

void appendOnce(std::vector<std::string>& list, std::string tag)
{
    if (std::ranges::find(list, tag) == list.end())
        list.push_back(std::move(tag));
}

} // namespace

std::optional<std::string> languageTag(std::string_view locale)
{
    locale = locale.substr(0, locale.find('@'));   // modifier, as in sr_RS@latin
    locale = locale.substr(0, locale.find('.'));   // codeset, as in zh_CN.UTF-8
    if (locale.empty() || locale == "C" || locale == "POSIX")
        return std::nullopt;

    std::string tag;
    bool first = true;
    for (std::string_view subtag : split(locale, locale.find('_') != std::string_view::npos ? '_' : '-')) {
        for (const std::string_view piece : split(subtag, '-')) {
            if (piece.empty() || piece.size() > 8
                || !std::ranges::all_of(piece, [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); }))
                return std::nullopt;
            if (first) {
                if (!std::ranges::all_of(piece, isAsciiLetter))
                    return std::nullopt;
                tag = asciiLowercased(piece);
                first = false;
            } else if (isRegion(piece)) {
                tag += '-' + asciiUppercased(piece);
            } else if (piece.size() == 4 && std::ranges::all_of(piece, isAsciiLetter)) {
                std::string script = asciiLowercased(piece);   // scripts are title case: Hant
                script[0] = static_cast<char>(script[0] - 'a' + 'A');
                tag += '-' + script;
            } else {
                tag += '-' + asciiLowercased(piece);
            }
        }
    }
    return tag;
}

std::optional<std::string> regionSubtag(std::string_view tag)
{
    const auto subtags = split(tag, '-');
    for (std::size_t i = 1; i < subtags.size() && i <= 2; ++i)
        if (isRegion(subtags[i]))
            return std::string(subtags[i]);
    return std::nullopt;
}

DesktopLocale DesktopLocale::read(const std::function<std::optional<std::string>(const char*)>& variable,
                                  std::span<const std::string> uiLanguages, std::string_view systemLocaleName)
{
    DesktopLocale result;
    if (const auto list = variable("LANGUAGE"))
        for (const std::string_view entry : split(*list, ':'))
            if (auto tag = languageTag(entry))
                appendOnce(result.preferredLanguages, std::move(*tag));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = variable(name);
        if (!value)
            continue;
        if (auto tag = languageTag(*value)) {
            if (!result.regionCode)
                result.regionCode = regionSubtag(*tag);
            appendOnce(result.preferredLanguages, std::move(*tag));
        }
    }
    for (const std::string& language : uiLanguages)
        if (auto tag = languageTag(language))
            appendOnce(result.preferredLanguages, std::move(*tag));
    if (!result.regionCode)
        if (const auto tag = languageTag(systemLocaleName))
            result.regionCode = regionSubtag(*tag);
    return result;
}

DesktopLocale DesktopLocale::current()
{
    std::vector<std::string> uiLanguages;
    const QLocale system = QLocale::system();
    for (const QString& language : system.uiLanguages())
        uiLanguages.push_back(language.toStdString());
    const auto variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value && *value ? std::optional<std::string>(value) : std::nullopt;
    };
    return read(variable, uiLanguages, system.name().toStdString());
}

} // namespace VeltraneUI
