#include "Foundation/DeepLink.h"

#include <ostream>

#include <gtest/gtest.h>

namespace VeltraneUI {

void PrintTo(const DeepLink& link, std::ostream* out)
{
    *out << link.url();
}

namespace {

const QUuid eventId = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));
const std::string upperId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
const std::string lowerId = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

TEST(DeepLinkTest, UrlsAreFormedPaddedWithUpperCaseUuidAndReadBack)
{
    struct Case {
        const char* name;
        DeepLink link;
        std::string url;
    };
    const Case cases[] = {
        {"day", DeepLink::day({2025, 1, 31}), "veltrane://day/2025-01-31"},
        {"dayPadded", DeepLink::day({1901, 2, 3}), "veltrane://day/1901-02-03"},
        {"event", DeepLink::event(eventId), "veltrane://event/" + upperId},
        {"eventWithOccurrence", DeepLink::event(eventId, CivilDate{2025, 3, 4}),
         "veltrane://event/" + upperId + "?on=2025-03-04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.link.url(), c.url);
        EXPECT_EQ(DeepLink::parse(c.url), c.link);
    }
    EXPECT_EQ(DeepLink::scheme, "veltrane");
    EXPECT_EQ(DeepLink::userInfoKey, "veltrane.link");
}

TEST(DeepLinkTest, ParsingCaseTable)
{
    struct Case {
        const char* name;
        std::string url;
        std::optional<DeepLink> expected;
    };
    const auto day = [](std::int64_t y, std::int64_t m, std::int64_t d) { return DeepLink::day({y, m, d}); };
    const auto event = [](std::optional<CivilDate> on = std::nullopt) { return DeepLink::event(eventId, on); };
    const Case cases[] = {
        // valid and invalid days
        {"leapDay", "veltrane://day/2024-02-29", day(2024, 2, 29)},
        {"noLeapDay", "veltrane://day/2025-02-29", std::nullopt},
        {"month13", "veltrane://day/2025-13-01", std::nullopt},
        {"month0", "veltrane://day/2025-00-10", std::nullopt},
        {"day32", "veltrane://day/2025-01-32", std::nullopt},
        {"day0", "veltrane://day/2025-01-00", std::nullopt},
        {"twoDigitYear", "veltrane://day/25-01-05", std::nullopt},
        {"before1901", "veltrane://day/1900-12-31", std::nullopt},
        {"after2100", "veltrane://day/2101-01-01", std::nullopt},
        {"firstDay", "veltrane://day/1901-01-01", day(1901, 1, 1)},
        {"lastDay", "veltrane://day/2100-12-31", day(2100, 12, 31)},
        {"twoPieces", "veltrane://day/2025-01", std::nullopt},
        {"fourPieces", "veltrane://day/2025-01-05-01", std::nullopt},
        // lenient separators and digits
        {"doubledHyphens", "veltrane://day/2025--01--05", day(2025, 1, 5)},
        {"leadingTrailingHyphens", "veltrane://day/-2025-01-05-", day(2025, 1, 5)},
        {"plusSign", "veltrane://day/2025-+1-05", day(2025, 1, 5)},
        {"shortPieces", "veltrane://day/2025-1-5", day(2025, 1, 5)},
        {"longPieces", "veltrane://day/2025-001-0005", day(2025, 1, 5)},
        {"signedYearTooSmall", "veltrane://day/+025-01-05", std::nullopt},
        {"signAlone", "veltrane://day/2025-+-05", std::nullopt},
        {"overflowingDigits", "veltrane://day/2025-99999999999999999999999-05", std::nullopt},
        {"overflowingPlusDay", "veltrane://day/2025-01-+9223372036854775808", std::nullopt},
        {"spaceInDate", "veltrane://day/2025-01- 5", std::nullopt},
        {"fullWidthDigit", "veltrane://day/2025-01-０5", std::nullopt},
        // paths, scheme and host
        {"onlyLastComponent", "veltrane://day/x/2025-01-31", day(2025, 1, 31)},
        {"trailingSlash", "veltrane://day/2025-01-31/", day(2025, 1, 31)},
        {"noPath", "veltrane://day", std::nullopt},
        {"emptyPath", "veltrane://day/", std::nullopt},
        {"schemeAndHostAnyCase", "VelTrane://DAY/2025-01-31", day(2025, 1, 31)},
        {"dayQueryIgnored", "veltrane://day/2025-01-31?on=2025-02-01", day(2025, 1, 31)},
        {"otherHost", "veltrane://month/2025-01", std::nullopt},
        {"otherScheme", "https://day/2025-01-31", std::nullopt},
        {"noAuthority", "veltrane:day/2025-01-31", std::nullopt},
        {"userInAuthority", "veltrane://me@day/2025-01-31", std::nullopt},
        {"portInAuthority", "veltrane://day:80/2025-01-31", std::nullopt},
        {"brokenEscape", "veltrane://day/2025-01-3%1", std::nullopt},
        {"noScheme", "//day/2025-01-31", std::nullopt},
        {"empty", "", std::nullopt},
        // events
        {"eventLowerCase", "veltrane://event/" + lowerId, event()},
        {"eventWithOn", "veltrane://event/" + upperId + "?on=2025-01-05", event(CivilDate{2025, 1, 5})},
        {"eventFirstOnWins", "veltrane://event/" + upperId + "?x=1&on=2025-01-05&on=2025-01-06",
         event(CivilDate{2025, 1, 5})},
        {"eventOnNotADate", "veltrane://event/" + upperId + "?on=tomorrow", event()},
        {"eventOnInvalidDay", "veltrane://event/" + upperId + "?on=2025-02-30", event()},
        {"eventOnWithoutValue", "veltrane://event/" + upperId + "?on", event()},
        {"eventOnInCapitals", "veltrane://event/" + upperId + "?ON=2025-01-05", event()},
        {"eventNoOnItem", "veltrane://event/" + upperId + "?at=2025-01-05", event()},
        {"eventFragmentDropped", "veltrane://event/" + upperId + "?on=2025-01-05#x", event(CivilDate{2025, 1, 5})},
        {"eventBraces", "veltrane://event/{" + upperId + "}", std::nullopt},
        {"eventNoHyphens", "veltrane://event/6F9619FF8B86D011B42D00C04FC964FF", std::nullopt},
        {"eventHyphenMoved", "veltrane://event/6F9619F-F8B86-D011-B42D-00C04FC964FF", std::nullopt},
        {"eventNotHex", "veltrane://event/6F9619FF-8B86-D011-B42D-00C04FC964FG", std::nullopt},
        {"eventTooLong", "veltrane://event/" + upperId + "0", std::nullopt},
        {"eventNoId", "veltrane://event/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeepLink::parse(c.url), c.expected);
    }
}

// Text that reaches the date reader after %-decoding: only ASCII digits with one optional '+'.
TEST(DeepLinkTest, DatePiecesAreStrictDecimals)
{
    for (const std::string_view text : {"2025-01- 5", "2025-01-5 ", "2025-01-0x5", "2025-01-5.0", "2025-++1-05",
                                        "2025-01-٥", "2025/01/05", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DeepLink::parseDate(text), std::nullopt);
    }
    EXPECT_EQ(DeepLink::parseDate("+2025-01-05"), std::nullopt);   // five characters
    EXPECT_EQ(DeepLink::parse("veltrane://day/2025-01-%205"), std::nullopt);
    EXPECT_EQ(DeepLink::parse("veltrane://day/2025%2D01%2D05"), DeepLink::day({2025, 1, 5}));
}

} // namespace
} // namespace VeltraneUI
