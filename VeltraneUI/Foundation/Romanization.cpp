#include "Foundation/Romanization.h"


namespace VeltraneUI {

namespace {

using Lookup = ScriptConversion::CharacterTable;

const Lookup& stemLookup()
{
    static const Lookup lookup = ScriptConversion::characterTable(Romanization::stems);
    return lookup;
}

const Lookup& branchLookup()
{
    static const Lookup lookup = ScriptConversion::characterTable(Romanization::branches);
    return lookup;
}

const Lookup& officerLookup()
{
    static const Lookup lookup = ScriptConversion::characterTable(Romanization::officers);
    return lookup;
}

std::optional<std::string> find(const Lookup& lookup, std::string_view key)
{
    const auto found = lookup.find(key);
    if (found == lookup.end())
        return std::nullopt;
    return std::string(found->second);
}

// Every stem and branch is one three-byte UTF-8 character, so a pillar is exactly six bytes; a text
// of any other length cannot be one and needs no character walk.
constexpr std::size_t characterBytes = 3;

} // namespace

std::optional<std::string> Romanization::pillar(std::string_view text)
{
    if (text.size() != 2 * characterBytes)
        return std::nullopt;
    const auto stem = find(stemLookup(), text.substr(0, characterBytes));
    const auto branch = find(branchLookup(), text.substr(characterBytes));
    if (!stem || !branch)
        return std::nullopt;
    // The pinyin of a stem starts with an ASCII letter; its tone mark sits on a later vowel.
    std::string result = *stem;
    result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result + "-" + *branch;
}

std::optional<std::string> Romanization::officer(std::string_view text)
{
    return find(officerLookup(), text);
}

std::optional<std::string> Romanization::branch(std::string_view text)
{
    return find(branchLookup(), text);
}

} // namespace VeltraneUI
