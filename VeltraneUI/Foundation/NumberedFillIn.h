#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace VeltraneUI {

// `pattern` with each mark "{1}" ... "{9}" replaced by that value of `values` (1 is the first): a
// sentence whose parts stand in another order in some languages ("因「{1}」，{2}：{3}", "{1}: {3} — {2}").
// A mark without a value stays as it stands; a value is put in as it stands, never read for marks.
[[nodiscard]] inline std::string fillInNumbered(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    std::size_t at = 0;
    for (auto mark = pattern.find('{'); mark != std::string_view::npos; mark = pattern.find('{', mark + 1)) {
        if (mark + 2 >= pattern.size() || pattern[mark + 2] != '}' || pattern[mark + 1] < '1' || pattern[mark + 1] > '9')
            continue;
        const auto index = static_cast<std::size_t>(pattern[mark + 1] - '1');
        if (index >= values.size())
            continue;
        text.append(pattern.substr(at, mark - at)).append(values.begin()[index]);
        at = mark + 3;
        mark += 2;
    }
    return text.append(pattern.substr(at));
}

} // namespace VeltraneUI
