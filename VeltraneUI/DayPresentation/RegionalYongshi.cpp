/*
 * Looks up the regional folk names of an almanac activity in a constant table keyed by the
 * traditional word, and returns them as owned strings in the reader's script.
 */
#include "DayPresentation/RegionalYongshi.h"

#include <map>

namespace VeltraneUI::RegionalYongshi {

namespace {

const std::map<std::string_view, Names>& table()
{
    static const std::map<std::string_view, Names> names{
        {"入宅",
         {.cantonese = {{"入伙", "入伙"}, {"拜四角", "拜四角"}},
          .hokkien = {{"入宅", "入宅"}, {"入厝", "入厝"}, {"安神位", "安神位"}, {"謝土", "谢土"}}}},
    };
    return names;
}

} // namespace

std::vector<std::string> names(std::string_view word, RegionConvention convention, Language language)
{
    if (!isChinese(language))
        return {};
    const auto found = table().find(word);
    if (found == table().end())
        return {};
    // Points into the static table, so choosing a region copies no list; 入宅 for a hokkien region
    // in zhHans gives 入宅, 入厝, 安神位, 谢土 in that order.
    const std::vector<Alias>* aliases = nullptr;
    if (convention == RegionConvention::cantonese)
        aliases = &found->second.cantonese;
    else if (convention == RegionConvention::hokkien)
        aliases = &found->second.hokkien;
    else
        return {};
    std::vector<std::string> result;
    result.reserve(aliases->size());
    for (const Alias& alias : *aliases)
        result.emplace_back(language == Language::zhHans ? alias.hans : alias.hant);
    return result;
}

} // namespace VeltraneUI::RegionalYongshi
