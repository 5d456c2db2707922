#include "Today/ProvenanceContent.h"

#include "Foundation/Labels.h"
#include "Foundation/UncomparedNote.h"

#include <gtest/gtest.h>

namespace {
using VeltraneUI::DisplayItem;
using VeltraneUI::Language;
using VeltraneUI::ProvenanceContent;
} // namespace

TEST(ProvenanceContentTest, partsShownOnlyWhenTheItemHasThem)
{
    const DisplayItem bare{.text = "Clash Rat"};
    const ProvenanceContent onlyHeading = ProvenanceContent::make(bare, Language::en);
    EXPECT_EQ(onlyHeading.heading, "Clash Rat");
    EXPECT_FALSE(onlyHeading.derivedFrom || onlyHeading.provenance || onlyHeading.editorialNote || onlyHeading.uncertainNote);

    const DisplayItem full{.text = "Marriage",
                           .provenance = "Why it is listed.",
                           .sources = {"天德", "月德"},
                           .isEditorialTranslation = true,
                           .isUncertainTranslation = true};
    const VeltraneUI::Labels labels{Language::en};
    const ProvenanceContent shown = ProvenanceContent::make(full, Language::en);
    ASSERT_TRUE(shown.derivedFrom.has_value());
    EXPECT_EQ(shown.derivedFrom->heading, "Derived from");
    EXPECT_EQ(shown.derivedFrom->sources, "天德、月德");
    EXPECT_EQ(shown.derivedFrom->note, labels.originNote());
    EXPECT_EQ(shown.provenance, "Why it is listed.");
    EXPECT_EQ(shown.editorialNote, std::string(labels.editorialNote()));
    EXPECT_EQ(shown.uncertainNote, std::string(labels.uncertainReadingNote()));
}

TEST(ProvenanceContentTest, sourcesInTheLanguagesScript)
{
    struct SourcesCase {
        std::string_view name;
        std::vector<std::string> sources;
        Language language;
        std::string_view text;
    };
    const SourcesCase cases[] = {
        // 開市 is a known activity (its simplified term form); 天德合 and 歲德 go character by character.
        {"simplifiedTermAndWord", {"開市", "歲德"}, Language::zhHans, "开市、岁德"},
        {"japaneseForms", {"歲德", "天德"}, Language::ja, "歳徳、天徳"},
        {"englishKeepsChinese", {"歲德", "天德"}, Language::en, "歲德、天德"},
        {"koreanKeepsChinese", {"歲德"}, Language::ko, "歲德"},
        {"hongKongUnchanged", {"歲德", "月德"}, Language::zhHK, "歲德、月德"},
        {"none", {}, Language::zhHans, ""},
    };
    for (const SourcesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProvenanceContent::sourcesText(c.sources, c.language), c.text);
    }
}

TEST(ProvenanceContentTest, doneAndUncomparedTexts)
{
    struct DoneCase {
        std::string_view name;
        Language language;
        std::string_view done;
    };
    constexpr DoneCase cases[] = {
        {"traditional", Language::zhHant, "完成"}, {"hongKong", Language::zhHK, "完成"}, {"simplified", Language::zhHans, "完成"},
        {"english", Language::en, "Done"},         {"japanese", Language::ja, "完了"},   {"korean", Language::ko, "완료"},
    };
    for (const DoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProvenanceContent::doneText(c.language), c.done);
    }
    EXPECT_EQ(VeltraneUI::uncomparedNote(Language::zhHK), VeltraneUI::uncomparedNote(Language::zhHant));
    EXPECT_EQ(VeltraneUI::uncomparedNote(Language::zhHant), "干支、月相月齡與日出日落為推算結果，未與香港天文台比對。");
}
