#pragma once

// Helpers for the tests that rebuild the printed rule grids from the rule code: a grid is kept
// in its printed form (pipe-separated rows) and each row is compared cell by cell.

#include <CalendarCore/EnumTraits.h>
#include "IndexList.h"
#include <CalendarCore/SexagenaryCycle.h>

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace GridText {

// Cells of one "| a | b | c |" row, trimmed.
inline std::vector<std::string> cells(std::string_view row)
{
    std::vector<std::string> out;
    std::size_t start = row.find('|');
    while (start != std::string_view::npos) {
        const std::size_t end = row.find('|', start + 1);
        if (end == std::string_view::npos)
            break;
        std::string_view cell = row.substr(start + 1, end - start - 1);
        while (!cell.empty() && cell.front() == ' ')
            cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ')
            cell.remove_suffix(1);
        out.emplace_back(cell);
        start = end;
    }
    return out;
}

// Non-empty lines of a multi-line grid.
inline std::vector<std::string_view> rows(std::string_view grid)
{
    std::vector<std::string_view> out;
    while (!grid.empty()) {
        const std::size_t end = grid.find('\n');
        const std::string_view line = grid.substr(0, end);
        if (line.find('|') != std::string_view::npos)
            out.push_back(line);
        if (end == std::string_view::npos)
            break;
        grid.remove_prefix(end + 1);
    }
    return out;
}

// "a, b" -> {"a", "b"}; a trailing " (note)" is dropped first.
inline std::vector<std::string> names(std::string_view cell)
{
    if (const std::size_t note = cell.find(" ("); note != std::string_view::npos)
        cell = cell.substr(0, note);
    std::vector<std::string> out;
    while (true) {
        const std::size_t comma = cell.find(", ");
        out.emplace_back(cell.substr(0, comma));
        if (comma == std::string_view::npos)
            return out;
        cell.remove_prefix(comma + 2);
    }
}

template <class Range, class Text>
std::string join(const Range& items, Text&& text, std::string_view separator = " ")
{
    std::string out;
    for (const auto& item : items) {
        if (!out.empty())
            out += separator;
        out += text(item);
    }
    return out;
}

inline std::string stem(int index) { return std::string(CalendarCore::SexagenaryCycle::stems[index]); }
inline std::string branch(int index) { return std::string(CalendarCore::SexagenaryCycle::branches[index]); }
inline std::string pillar(int index) { return std::string(CalendarCore::SexagenaryCycle::name(index)); }

inline std::string branches(const auto& list) { return join(list, branch); }
inline std::string stems(const auto& list) { return join(list, stem); }
inline std::string pillars(const auto& list) { return join(list, pillar); }

// The month branch of grid column k: the columns run from 寅 to 丑.
constexpr int monthOfColumn(int column) { return (column + 2) % 12; }

// Walks a by-month grid of spirits (first cell: the spirits of the row, then the months 寅 to
// 丑) and calls check(spirit, monthBranch, printedCell) for every spirit and month, under a
// trace naming both. Every spirit must have a row.
template <class Spirit, class Check>
void checkMonthGrid(std::string_view grid, Check&& check)
{
    std::size_t seen = 0;
    for (const std::string_view row : rows(grid)) {
        const auto printed = cells(row);
        ASSERT_EQ(printed.size(), 13u) << row;
        for (const std::string& name : names(printed[0])) {
            const auto spirit = CalendarCore::fromRawValue<Spirit>(name);
            ASSERT_TRUE(spirit) << name;
            ++seen;
            for (int column = 0; column < 12; ++column) {
                SCOPED_TRACE(name + " in column " + std::to_string(column));
                check(*spirit, monthOfColumn(column), printed[column + 1]);
            }
        }
    }
    EXPECT_EQ(seen, CalendarCore::allCases<Spirit>.size());
}

} // namespace GridText
