#include "DayPresentation/YongshiPlain.h"

#include <CalendarCore/YongshiVocabulary.h>

#include <gtest/gtest.h>

#include <set>

using namespace VeltraneUI;
using CalendarCore::YongshiVocabulary::terms;

TEST(YongshiPlainTest, everyTermHasAnExplanationInEveryLanguage)
{
    ASSERT_EQ(YongshiPlain::entries.size(), terms.size());
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        SCOPED_TRACE(std::string(terms[i].zhHant));
        EXPECT_EQ(YongshiPlain::entries[i].key, terms[i].zhHant);   // the vocabulary's order
        EXPECT_TRUE(keys.insert(YongshiPlain::entries[i].key).second);
        for (const Language language : CalendarCore::allCases<Language>)
            EXPECT_FALSE(YongshiPlain::text(terms[i], language).empty()) << rawValue(language);
    }
}

TEST(YongshiPlainTest, textsPickTheLanguagesColumn)
{
    const auto move = CalendarCore::YongshiVocabulary::term("入宅").value();
    EXPECT_EQ(YongshiPlain::text(move, Language::zhHant), "搬進新居、正式住入。與「搬移」分工：搬移是搬東西，入宅是入住。");
    EXPECT_EQ(YongshiPlain::text(move, Language::zhHK), YongshiPlain::text(move, Language::zhHant));
    EXPECT_EQ(YongshiPlain::text(move, Language::zhHans), "搬进新居、正式住入。与「搬移」分工：搬移是搬东西，入宅是入住。");
    EXPECT_EQ(YongshiPlain::text(move, Language::en), move.enGloss);
    const auto doctor = CalendarCore::YongshiVocabulary::term("求醫療病").value();
    EXPECT_EQ(YongshiPlain::text(doctor, Language::ja), "医者にかかり病気を治すこと。");
    EXPECT_EQ(YongshiPlain::text(doctor, Language::ko), "의사에게 진찰받고 병을 치료하는 일.");
}

TEST(YongshiPlainTest, wordOutsideTheTableGivesTheEmptyTextExceptInEnglish)
{
    CalendarCore::YongshiVocabulary::Term stranger = terms.front();
    stranger.zhHant = "諸事不宜";
    EXPECT_EQ(YongshiPlain::text(stranger, Language::zhHant), "");
    EXPECT_EQ(YongshiPlain::text(stranger, Language::ko), "");
    EXPECT_EQ(YongshiPlain::text(stranger, Language::en), stranger.enGloss);
}
