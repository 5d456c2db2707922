#pragma once

#include "Foundation/Language.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace VeltraneUI {

// One language's text of a `LocalizedText`. It has no default and no empty form: a table that leaves
// a language out, or gives it "", does not compile.
struct TextCell : std::string_view {
    consteval TextCell(const char* text) : std::string_view(text) { requireText(); }
    consteval TextCell(std::string_view text) : std::string_view(text) { requireText(); }

private:
    consteval void requireText() const
    {
        if (empty())
            throw "a text cell needs a text"; // not a constant expression: the build stops here
    }
};

// One fixed text in every interface language, in the `Language` order. `zhHK` is the one optional
// cell: a table without a Hong Kong text of its own leaves it out and gives the zhHant text.
struct LocalizedText {
    TextCell zhHant;
    std::string_view zhHK = {};
    TextCell zhHans;
    TextCell en;
    TextCell ja;
    TextCell ko;

    [[nodiscard]] constexpr std::string_view operator()(Language language) const noexcept
    {
        switch (language) {
        case Language::zhHant: return zhHant;
        case Language::zhHK: return zhHK.empty() ? std::string_view(zhHant) : zhHK;
        case Language::zhHans: return zhHans;
        case Language::en: return en;
        case Language::ja: return ja;
        case Language::ko: return ko;
        }
        return en;
    }
};

// `pattern` with its "{}" marks replaced by `values` in turn: a text whose words sit around numbers or
// names in an order of their own in each language ("提前 {} 分鐘", "{} min before"). A value is put in
// as it stands, never read for marks of its own.
[[nodiscard]] inline std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    auto next = values.begin();
    std::size_t at = 0;
    for (auto mark = pattern.find("{}"); mark != std::string_view::npos && next != values.end();
         mark = pattern.find("{}", at)) {
        text.append(pattern.substr(at, mark - at)).append(*next++);
        at = mark + 2;
    }
    return text.append(pattern.substr(at));
}

[[nodiscard]] inline std::string fillIn(std::string_view pattern, std::string_view value)
{
    return fillIn(pattern, {value});
}

// A new language is a new cell above, then a text in every table.
static_assert(CalendarCore::allCases<Language>.size() == 6, "LocalizedText has one cell for each language");

} // namespace VeltraneUI
