#pragma once

// Every field of an almanac record (and of its trace) written out as text, so that two runs can be
// compared exactly or a whole range of days reduced to one digest.

#include "CalendarCore/Almanac.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCoreTest {

inline void appendField(std::string& out, std::string_view name, std::string_view value)
{
    out += name;
    out += '=';
    out += value;
    out += '\n';
}

template <class Range>
std::string joinedWords(const Range& words)
{
    std::string text;
    for (const auto& word : words) {
        text += word;
        text += ' ';
    }
    return text;
}

inline std::string recordText(const CalendarCore::Almanac::Day& day)
{
    using std::to_string;
    std::string out;
    appendField(out, "date", to_string(day.year) + "-" + to_string(day.month) + "-" + to_string(day.day));
    appendField(out, "pillars", day.yearPillar + " " + day.monthPillar + " " + day.dayPillar);
    appendField(out, "officer", day.officer);
    if (day.lunar) {
        appendField(out, "lunar", to_string(day.lunar->month) + (day.lunar->isLeap ? "L" : "") + "/" +
                                      to_string(day.lunar->day) + " " + day.lunarName.value_or("?"));
    }
    if (day.solarTerm)
        appendField(out, "term", to_string(static_cast<int>(*day.solarTerm)));
    appendField(out, "zodiac", day.zodiac);
    appendField(out, "clash", day.clash.pillar + day.clash.zodiac);
    appendField(out, "evil", day.evilDirection);
    std::string hours;
    for (const bool good : day.hourAuspicious)
        hours += good ? '1' : '0';
    appendField(out, "hours", hours);
    appendField(out, "good spirits", joinedWords(day.auspiciousSpirits));
    appendField(out, "bad spirits", joinedWords(day.inauspiciousSpirits));
    appendField(out, "grade", to_string(day.level) + " " + (day.isDe ? "de " : "") +
                                  to_string(static_cast<int>(day.disposition)));
    appendField(out, "good", joinedWords(day.auspicious));
    appendField(out, "bad", joinedWords(day.inauspicious));
    appendField(out, "kept good", joinedWords(day.keptThroughGrading.auspicious));
    appendField(out, "kept bad", joinedWords(day.keptThroughGrading.inauspicious));
    for (const auto* side : {&day.attribution.auspicious, &day.attribution.inauspicious}) {
        std::string sources;
        for (const auto& source : *side)
            sources.append(source.word).append(":").append(source.label).append(" ");
        appendField(out, side == &day.attribution.auspicious ? "good sources" : "bad sources", sources);
    }
    std::string origins;
    for (const auto& [name, list] : day.spiritOrigins) {
        origins += name + ":";
        for (const auto origin : list)
            origins += to_string(static_cast<int>(origin)) + ",";
        origins += ' ';
    }
    appendField(out, "origins", origins);
    return out;
}

inline std::string stepsText(const std::vector<CalendarCore::RuleTrace::Step>& steps)
{
    using std::to_string;
    std::string out;
    for (const auto& step : steps) {
        out += to_string(static_cast<int>(step.rule)) + " " + to_string(static_cast<int>(step.effect));
        if (step.subject)
            out += " " + to_string(static_cast<int>(step.subject->kind)) + ":" + step.subject->text;
        out += " | " + joinedWords(step.words) + "\n";
    }
    return out;
}

// FNV-1a over the bytes of `text`, continuing from `hash`.
inline std::uint64_t digest(std::string_view text, std::uint64_t hash = 14695981039346656037ull)
{
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace CalendarCoreTest
