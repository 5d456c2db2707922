#include "Foundation/UncomparedNote.h"

#include "Foundation/Labels.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

// The texts themselves are pinned by the about-data golden files; here, that every language has the
// sentence (Hong Kong borrowing the Taiwan text) and that the about data quotes it whole.
TEST(UncomparedNote, everyLanguageHasTheSentenceTheAboutDataQuotes)
{
    for (const Language language : allCases<Language>) {
        SCOPED_TRACE(rawValue(language));
        const std::string_view note = uncomparedNote(language);
        EXPECT_FALSE(note.empty());
        EXPECT_NE(Labels{language}.aboutData().find(note), std::string::npos);
    }
    EXPECT_EQ(uncomparedNote(Language::zhHK), uncomparedNote(Language::zhHant));
    EXPECT_NE(uncomparedNote(Language::zhHans), uncomparedNote(Language::zhHant));
}

} // namespace
