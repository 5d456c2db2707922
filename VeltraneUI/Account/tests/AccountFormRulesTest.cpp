#include "Account/AccountFormRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace VeltraneUI;
using AccountFormRules::Missing;
using AccountFormRules::Mode;

struct EmailCase {
    std::string text;
    bool valid;
};

TEST(AccountFormRules, EmailShapes)
{
    const std::string local254 = std::string(248, 'a') + "@b.com";   // 254 characters
    const EmailCase cases[] = {
        {"  Someone@Example.com \n", true},
        {"a@.", true},
        {"someone@example", false},
        {"@example.com", false},
        {"a@b@c.com", false},
        {"some one@example.com", false},
        {"a@", false},
        {"", false},
        {local254, true},
        {"a" + local254, false},
        {"用户@例子.中国", true},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(AccountFormRules::emailLooksValid(text), valid) << text;
    EXPECT_EQ(AccountFormRules::normalizedEmail("\t Someone@Example.com\r\n"), "Someone@Example.com");
}

TEST(AccountFormRules, SendCodeAsksForAnAddressBeforeItsShape)
{
    EXPECT_EQ(AccountFormRules::sendCodeMissing("   "), Missing::email());
    EXPECT_EQ(AccountFormRules::sendCodeMissing("someone"), Missing::emailFormat());
    EXPECT_EQ(AccountFormRules::sendCodeMissing(" someone@example.com "), std::nullopt);
}

TEST(AccountFormRules, CodesKeepSixDigits)
{
    const std::pair<std::string, std::string> cases[] = {
        {"123 456", "123456"},
        {"12-34 56", "123456"},
        {"1234567", "123456"},
        {"１２３４５６", "123456"},        // full-width digits from an input method
        {"１２3-4５6", "123456"},
        {"١٢٣٤٥٦", ""},                  // other scripts' digits are dropped
        {"abc", ""},
        {"", ""},
        {"\xEF\xBC", ""},                 // a cut-off sequence
    };
    for (const auto& [typed, digits] : cases)
        EXPECT_EQ(AccountFormRules::codeDigits(typed), digits) << typed;
    EXPECT_EQ(AccountFormRules::deleteMissing("١٢٣٤٥٦"), Missing::code(0));
    EXPECT_EQ(AccountFormRules::deleteMissing("1234"), Missing::code(4));
    EXPECT_EQ(AccountFormRules::deleteMissing("１２３４５６"), std::nullopt);
}

struct SubmitCase {
    Mode mode;
    std::string email;
    std::string password;
    std::string code;
    bool codeVisible;
    std::optional<Missing> missing;
};

TEST(AccountFormRules, SubmitReportsTheFirstMissingItem)
{
    const std::string email = "someone@example.com";
    const SubmitCase cases[] = {
        {Mode::login, "", "", "", false, Missing::email()},
        {Mode::login, "bad", "pw", "", false, Missing::emailFormat()},
        {Mode::login, email, "", "", false, Missing::password()},
        {Mode::login, email, "x", "", false, std::nullopt},
        {Mode::login, email, "x", "", true, Missing::code(0)},
        {Mode::login, email, "x", "123", true, Missing::code(3)},
        {Mode::login, email, "x", "123456", true, std::nullopt},
        {Mode::login, email, "", "123456", true, Missing::password()},
        {Mode::registration, email, "", "123456", true, Missing::password()},
        {Mode::registration, email, "123456789", "123456", true, Missing::passwordShort(1)},
        {Mode::registration, email, "a", "", true, Missing::passwordShort(9)},
        {Mode::registration, email, "1234567890", "", true, Missing::code(0)},
        {Mode::registration, email, "1234567890", "654321", true, std::nullopt},
        // Ten user-perceived characters, many more bytes.
        {Mode::reset, email, "日本語のパスワード😀", "654321", true, std::nullopt},
        {Mode::reset, email, "e\u0301e\u0301e\u0301e\u0301e\u0301", "654321", true, Missing::passwordShort(5)},
        {Mode::reset, "bad", "", "", true, Missing::emailFormat()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountFormRules::submitMissing(c.mode, c.email, c.password, c.code, c.codeVisible), c.missing)
            << c.email << " / " << c.password << " / " << c.code;
}

} // namespace
