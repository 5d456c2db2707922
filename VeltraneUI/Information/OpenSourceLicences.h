#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::OpenSourceLicences {

enum class Kind { licensed, publicDomain, authority };

// One credited source or linked library. Names are shown as stored, in every language.
struct Entry {
    std::string id;
    std::string name;
    std::optional<std::string> licence;     // short name, none for an unlicensed source
    std::optional<std::string> copyright;   // the rights notice line
    std::string usageKey;                   // selects its usage text in PrivacyCopy

    [[nodiscard]] Kind kind() const noexcept;
    friend bool operator==(const Entry&, const Entry&) = default;
};

// The three credited data sources first, then one entry per library the program links or compiles in.
[[nodiscard]] const std::vector<Entry>& entries();

// The MIT permission notice, condition and disclaimer, one line each, blank lines between.
[[nodiscard]] std::string_view mitTerms() noexcept;

// The full licence text shown for an entry: the MIT form with the entry's notice, or the carried GNU
// and Mozilla texts (a choice of licences shows each); none for an unlicensed source or an unknown licence.
[[nodiscard]] std::optional<std::string> fullText(const Entry& entry);

// The entry id of a linked shared library by its file name ("libQt6Core.so.6" -> "qt6"); none for the
// C and C++ runtime and for what is not ours to credit.
[[nodiscard]] std::optional<std::string_view> entryForLibrary(std::string_view soname) noexcept;

// The carried licence texts, compiled in from resources/.
[[nodiscard]] std::string_view lgpl21Text() noexcept;
[[nodiscard]] std::string_view lgpl30Text() noexcept;
[[nodiscard]] std::string_view gpl30Text() noexcept;
[[nodiscard]] std::string_view mpl20Text() noexcept;

[[nodiscard]] constexpr std::string_view rawValue(Kind kind) noexcept
{
    constexpr std::array<std::string_view, 3> names{"licensed", "publicDomain", "authority"};
    return names[static_cast<std::size_t>(kind)];
}

} // namespace VeltraneUI::OpenSourceLicences

template <>
struct CalendarCore::EnumTraits<VeltraneUI::OpenSourceLicences::Kind>
    : RawValueBeside<VeltraneUI::OpenSourceLicences::Kind, std::string_view> {
    using Kind = VeltraneUI::OpenSourceLicences::Kind;
    static constexpr std::array allCases{Kind::licensed, Kind::publicDomain, Kind::authority};
};
