#include "Foundation/TextReflow.h"

#include <gtest/gtest.h>

#include <string>

using VeltraneUI::reflowed;

TEST(TextReflowTest, joinsLinesIntoParagraphs)
{
    struct Case {
        std::string_view name;
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"singleLineTrimmed", " \t hello world \u3000", "hello world"},
        {"englishLinesJoinWithSpace", "one line\nand another", "one line and another"},
        {"chineseLinesJoinTight", "第一行\n第二行", "第一行第二行"},
        {"ideographicStopThenEnglish", "結束。\nNext", "結束。Next"},
        {"englishThenKana", "word\nかな", "wordかな"},
        {"englishThenIdeograph", "word\n漢字", "word漢字"},
        {"koreanLinesJoinWithSpace", "첫째 줄\n둘째 줄", "첫째 줄 둘째 줄"},
        {"fullWidthFormJoinsTight", "（注）\ntext", "（注）text"},
        {"blankRunIsOneBreak", "first\n\n  \n\nsecond", "first\n\nsecond"},
        {"blankEndsVanish", "\n \nonly\n\n", "only"},
        {"onlyBlankLines", "\n  \n\t\n", ""},
        {"empty", "", ""},
        {"innerSpaceKept", "a  b\nc", "a  b c"},
        {"noBreakSpaceTrimmed", "\u00A0x\u00A0\ny", "x y"},
        {"combiningMarkKeepsBase", "か\u3099\nx", "か\u3099x"},
        {"latinWithAccentMark", "cafe\u0301\nbar", "cafe\u0301 bar"},
        {"malformedBytesSurvive", "a\xFF\nb", "a\xFF b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(reflowed(c.text), c.expected);
    }
}
