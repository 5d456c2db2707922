#include "Account/AccountDisplay.h"
#include "Account/AccountStrings.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <string>

namespace {

using namespace VeltraneUI;
using Failure = AccountService::Failure;
using FailureCase = AccountService::Failure::Case;
using Missing = AccountFormRules::Missing;
using Notice = AccountFlow::Notice;

constexpr Language everyLanguage[] = {Language::zhHant, Language::zhHK, Language::zhHans,
                                      Language::en, Language::ja, Language::ko};

TEST(AccountStrings, EnglishWording)
{
    const AccountStrings en(Language::en);
    EXPECT_EQ(en.items(1), "1 item");
    EXPECT_EQ(en.items(0), "0 items");
    EXPECT_EQ(en.missing(Missing::code(0)), "Enter the 6-digit code from the email.");
    EXPECT_EQ(en.missing(Missing::code(3)), "The code has 6 digits (you have 3).");
    EXPECT_EQ(en.missing(Missing::passwordShort(1)), "Password needs 1 more character (at least 10).");
    EXPECT_EQ(en.missing(Missing::passwordShort(2)), "Password needs 2 more characters (at least 10).");
    EXPECT_EQ(en.notice(Notice::refreshFailed(Failure::of(FailureCase::network))),
              "Couldn’t load your latest account details. Can’t reach the server. Check your connection and try again.");
    EXPECT_EQ(en.notice(Notice::of(Notice::Case::codeRequired)), en.failure(Failure::of(FailureCase::codeRequired)));
    EXPECT_EQ(en.notice(Notice::of(Notice::Case::signedOut)), "Signed out.");
    EXPECT_EQ(en.codeSent(AccountFlow::CodePurpose::login, true),
              "If this email has a Veltrane account, a code is on its way. It expires in 10 minutes — check spam too."
              " Use the newest email — earlier codes no longer work.");
    EXPECT_EQ(en.failure(Failure::password(AccountWire::PasswordProblem::tooShort)), "Use at least 10 characters.");
    EXPECT_EQ(en.failure(Failure::of(FailureCase::invalidCredentials)),
              "That email and password don’t match. No account yet? Choose “Create account” above.");
    EXPECT_EQ(en.until("Mar 1, 2026"), "until Mar 1, 2026");
    EXPECT_EQ(en.signedInOn("Mar 1, 2026"), "Signed in Mar 1, 2026");
    EXPECT_EQ(en.intro(), "Veltrane works fully without signing in. Signing in backs up the events and reminders you "
                          "created and keeps them the same on every device signed in to the same account. Nothing "
                          "from your system calendar is uploaded.");
}

TEST(AccountStrings, OtherLanguagesJoinAndCount)
{
    const AccountStrings ja(Language::ja);
    EXPECT_EQ(ja.notice(Notice::refreshFailed(Failure::of(FailureCase::server))),
              "最新のアカウント情報を取得できませんでした。サーバーで一時的な問題が発生しています。しばらくしてからお試しください。");
    EXPECT_EQ(ja.items(1), "1 件");
    EXPECT_EQ(AccountStrings(Language::ko).items(1), "1개");
    EXPECT_EQ(AccountStrings(Language::zhHant).items(12), "12 筆");
    EXPECT_EQ(AccountStrings(Language::zhHans).items(12), "12 条");
    EXPECT_EQ(AccountStrings(Language::ko).until("2026. 3. 1."), "2026. 3. 1.까지");
    EXPECT_EQ(AccountStrings(Language::zhHans).signedInOn("2026年3月1日"), "2026年3月1日 登录");
    EXPECT_EQ(AccountStrings(Language::ko).missing(Missing::passwordShort(3)), "비밀번호가 3자 더 필요합니다(10자 이상).");
    EXPECT_EQ(AccountStrings(Language::zhHant).missing(Missing::code(4)), "驗證碼要 6 位數字（現在 4 位）。");
}

TEST(AccountStrings, MendedTextsAndNames)
{
    EXPECT_EQ(AccountStrings(Language::zhHans).deviceKind("web"), "网页浏览器");
    EXPECT_EQ(AccountStrings(Language::zhHant).calendarToggle(), "寫入系統日曆");
    EXPECT_EQ(AccountStrings(Language::zhHans).calendarToggle(), "写入系统日历");
    EXPECT_EQ(AccountStrings(Language::ja).calendarToggle(), "システムのカレンダーに書き込む");
    EXPECT_EQ(AccountStrings(Language::ko).calendarToggle(), "시스템 캘린더에 쓰기");
    for (Language language : everyLanguage) {
        const AccountStrings strings(language);
        EXPECT_EQ(strings.deviceKind("linux"), "Linux");
        EXPECT_EQ(strings.deviceKind("macos"), "Mac");
        EXPECT_EQ(strings.deviceKind("Linux"), AccountStrings(language).deviceKind("beos")) << "compared exactly";
        EXPECT_EQ(std::string(strings.calendarFooter()).find(strings.calendarName()) != std::string::npos, true);
        EXPECT_FALSE(strings.headingValue().empty());
        EXPECT_FALSE(strings.failure(Failure::of(FailureCase::backupInactive)).empty());
        EXPECT_EQ(strings.modeLogin(), strings.signIn());
        EXPECT_EQ(strings.notice(Notice::of(Notice::Case::signedOut)), strings.signedOutNotice());
        // The minimum the hint, the missing text and the server's wording name is the same.
        EXPECT_NE(strings.failure(Failure::password(AccountWire::PasswordProblem::tooShort)).find("10"),
                  std::string::npos);
        EXPECT_NE(strings.passwordHint().find("10"), std::string::npos);
    }
    EXPECT_EQ(AccountStrings(Language::en).codeSent(AccountFlow::CodePurpose::reset, false).find("an Veltrane"),
              std::string::npos);
}

TEST(AccountStrings, HongKongSharesTraditionalChinese)
{
    const AccountStrings hk(Language::zhHK);
    const AccountStrings tw(Language::zhHant);
    EXPECT_EQ(hk.title(), tw.title());
    EXPECT_EQ(hk.consentBody(), tw.consentBody());
    EXPECT_EQ(hk.items(3), tw.items(3));
    EXPECT_EQ(hk.failure(Failure::of(FailureCase::quota)), tw.failure(Failure::of(FailureCase::quota)));
    EXPECT_EQ(hk.codeSent(AccountFlow::CodePurpose::deletion, true), tw.codeSent(AccountFlow::CodePurpose::deletion, true));
}

TEST(AccountDisplay, DatesWithAndWithoutFractions)
{
    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone tokyo("Asia/Tokyo");
    struct Case {
        std::string text;
        Language language;
        QTimeZone zone;
        std::string shown;
    };
    const Case cases[] = {
        {"2026-03-01T08:15:00Z", Language::en, utc, "Mar 1, 2026"},
        {"2026-03-01T08:15:00.123Z", Language::en, utc, "Mar 1, 2026"},
        {"2026-03-01T08:15:00.123456Z", Language::en, utc, "Mar 1, 2026"},
        {"2026-02-28T20:00:00Z", Language::ja, tokyo, "2026年3月1日"},   // the local day
        {"2026-02-28T20:00:00+00:00", Language::zhHant, tokyo, "2026年3月1日"},
        {"2026-12-31T10:00:00Z", Language::ko, utc, "2026. 12. 31."},
        {"2026-12-31T10:00:00Z", Language::zhHK, utc, "2026年12月31日"},
        {"2026-03-01", Language::en, utc, "2026-03-01"},
        {"yesterday afternoon", Language::en, utc, "yesterday "},
        {"short", Language::en, utc, "short"},
        {"2026-13-01T08:15:00Z", Language::en, utc, "2026-13-01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountDisplay::shownDate(c.text, c.language, c.zone), c.shown) << c.text;
    EXPECT_EQ(AccountDisplay::parseInstant("2026-03-01T08:15:00Z"), AccountDisplay::parseInstant("2026-03-01T08:15:00.000Z"));
}

TEST(AccountDisplay, ByteCountsInThousands)
{
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0 KB"}, {-5, "0 KB"}, {1, "1 KB"}, {999, "1 KB"}, {1500, "2 KB"}, {512'000, "512 KB"},
        {999'499, "999 KB"}, {999'999, "1 MB"}, {1'000'000, "1 MB"}, {1'500'000, "1.5 MB"},
        {50'000'000, "50 MB"}, {2'250'000'000, "2.25 GB"}, {7'000'000'000'000, "7000 GB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(AccountDisplay::byteCount(bytes), text) << bytes;
}

} // namespace
