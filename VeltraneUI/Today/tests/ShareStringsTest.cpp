#include "Today/ShareStrings.h"

#include "Foundation/SiteLinks.h"

#include <gtest/gtest.h>

namespace {
using VeltraneUI::Language;
using VeltraneUI::ShareStrings;
} // namespace

TEST(ShareStringsTest, hongKongTakesTraditionalAndCaptionsNameTheProduct)
{
    const ShareStrings hk(Language::zhHK);
    const ShareStrings tw(Language::zhHant);
    for (const auto member : {&ShareStrings::share, &ShareStrings::agendaTitle, &ShareStrings::reportError, &ShareStrings::allDay,
                              &ShareStrings::reminder, &ShareStrings::scanToVisit, &ShareStrings::brand})
        EXPECT_EQ((hk.*member)(), (tw.*member)());
    EXPECT_EQ(hk.siteCaption(), tw.siteCaption());

    const std::string host(ShareStrings::siteHost());
    EXPECT_EQ(std::string("https://") + host, VeltraneUI::SiteLinks::origin);
    struct CaptionCase {
        std::string_view name;
        Language language;
        std::string caption;
        std::string_view agenda;
    };
    const CaptionCase cases[] = {
        {"english", Language::en, host, "On this day"},
        {"korean", Language::ko, host, "이 날의 일정"},
        {"traditional", Language::zhHant, host + " · 辰冊", "這一天"},
        {"simplified", Language::zhHans, host + " · 辰册", "这一天"},
        {"japanese", Language::ja, host + " · 辰帖", "この日の予定"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShareStrings(c.language).siteCaption(), c.caption);
        EXPECT_EQ(ShareStrings(c.language).agendaTitle(), c.agenda);
    }
    EXPECT_TRUE(ShareStrings(Language::en).reportError().ends_with("?"));
    EXPECT_TRUE(ShareStrings(Language::ko).reportError().ends_with("?"));
    EXPECT_TRUE(ShareStrings(Language::ja).reportError().ends_with("？"));
}
