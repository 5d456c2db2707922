#include "DayPresentation/DayPresentation.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;
using DesignTokens::ContentKind;

namespace {

const DisplayItem base{
    .text = "祭祀",
    .kind = ContentKind::interpretive,
    .sources = {"天德", "月德"},
    .termKey = "祭祀",
};

std::size_t hashOf(const DisplayItem& item) { return std::hash<DisplayItem>{}(item); }

TEST(DisplayItem, equalityAndHashCoverEveryField)
{
    DisplayItem reordered = base;
    reordered.sources = {"月德", "天德"};
    DisplayItem emptyProvenance = base;
    emptyProvenance.provenance = "";
    DisplayItem noTermKey = base;
    noTermKey.termKey.reset();
    DisplayItem editorial = base;
    editorial.isEditorialTranslation = true;
    DisplayItem uncertain = base;
    uncertain.isUncertainTranslation = true;
    DisplayItem movedSource = base;   // same bytes, split differently
    movedSource.sources = {"天德月", "德"};
    for (const DisplayItem* other : {&reordered, &emptyProvenance, &noTermKey, &editorial, &uncertain, &movedSource}) {
        EXPECT_NE(*other, base);
        EXPECT_NE(hashOf(*other), hashOf(base));
    }
    EXPECT_EQ(DisplayItem(base), base);
    EXPECT_EQ(hashOf(DisplayItem(base)), hashOf(base));
}

TEST(DisplayItem, identityIsTheText)
{
    DisplayItem astronomical = base;
    astronomical.kind = ContentKind::astronomical;
    EXPECT_EQ(astronomical.id(), base.id());
    EXPECT_NE(astronomical, base);
}

TEST(DateHeader, absentWeekDiffersFromWeekZero)
{
    const DateHeader hidden{.weekdayIndex = 5, .dayOfYear = 1, .text = "Friday · Day 1"};
    DateHeader zero = hidden;
    zero.weekNumber = 0;
    EXPECT_NE(zero, hidden);
    EXPECT_NE(std::hash<DateHeader>{}(zero), std::hash<DateHeader>{}(hidden));
    EXPECT_EQ(std::hash<DateHeader>{}(DateHeader(hidden)), std::hash<DateHeader>{}(hidden));
}

TEST(DayPresentation, regionalSectionDefaultsAndChangesAlone)
{
    DayPresentation day{
        .dateHeader = {.weekNumber = 1, .text = "header"},
        .astronomical = {base},
        .civilDate = {2026, 3, 5},
        .officer = base,
        .auspicious = {base},
        .grade = base,
        .gradeTier = AlmanacDayPresenter::Tier::good,
        .rawGrade = "raw",
        .clash = base,
        .hours = {{.branch = "子", .auspicious = true}},
        .hourItems = {base},
        .advanced = {base},
        .verificationNote = "verify",
        .disclaimer = "disclaimer",
        .provenanceFooter = "footer",
    };
    EXPECT_EQ(day.localTitle, std::nullopt);
    EXPECT_TRUE(day.localNotes.empty());
    day.localTitle = "暦注";
    day.localNotes = {"大安"};
    EXPECT_EQ(day.localTitle, "暦注");
    EXPECT_EQ(day.localNotes, std::vector<std::string>{"大安"});
    EXPECT_EQ(day.civilDate, (CivilDate{2026, 3, 5}));
    EXPECT_EQ(day.gradeTier, AlmanacDayPresenter::Tier::good);
    EXPECT_EQ(day.hours, (std::vector<HourLuck>{{.branch = "子", .auspicious = true}}));
    EXPECT_EQ(day.provenanceFooter, "footer");
    EXPECT_EQ(day.auspicious, std::vector<DisplayItem>{base});
}

} // namespace
