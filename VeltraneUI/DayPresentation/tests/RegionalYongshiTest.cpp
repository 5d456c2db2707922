#include "DayPresentation/RegionalYongshi.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(RegionalYongshiTest, namesFollowConventionAndScript)
{
    struct Case {
        const char* name;
        std::string_view word;
        Region region;
        Language language;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"hokkienSimplified", "入宅", Region::taiwan, Language::zhHans, {"入宅", "入厝", "安神位", "谢土"}},
        {"hokkienTraditional", "入宅", Region::malaysia, Language::zhHant, {"入宅", "入厝", "安神位", "謝土"}},
        {"cantonese", "入宅", Region::hongKong, Language::zhHant, {"入伙", "拜四角"}},
        {"cantoneseHongKongChinese", "入宅", Region::macau, Language::zhHK, {"入伙", "拜四角"}},
        {"mainland", "入宅", Region::mainland, Language::zhHans, {}},
        {"japan", "入宅", Region::japan, Language::zhHant, {}},
        {"overseas", "入宅", Region::overseas, Language::zhHant, {}},
        {"english", "入宅", Region::hongKong, Language::en, {}},
        {"korean", "入宅", Region::taiwan, Language::ko, {}},
        {"otherWord", "嫁娶", Region::hongKong, Language::zhHant, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegionalYongshi::names(c.word, convention(c.region), c.language), c.names);
    }
}
