#include "Account/AccountFormRules.h"

#include "Schedule/TitleText.h"

namespace VeltraneUI::AccountFormRules {

namespace {

constexpr std::int64_t longestEmail = 254;
constexpr std::int64_t shortestEmail = 3;

std::optional<Missing> codeRule(std::string_view code)
{
    const auto have = static_cast<std::int64_t>(codeDigits(code).size());
    if (have == codeLength)
        return std::nullopt;
    return Missing::code(have);
}

} // namespace

std::string normalizedEmail(std::string_view text)
{
    return TitleText::trimmed(text);
}

bool emailLooksValid(std::string_view text)
{
    const std::string email = normalizedEmail(text);
    const std::int64_t length = TitleText::graphemeCount(email);
    if (length < shortestEmail || length > longestEmail)
        return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos)
        return false;
    if (email.find('.', at + 1) == std::string::npos)
        return false;
    return email.find(' ') == std::string::npos;
}

std::string codeDigits(std::string_view text)
{
    std::string digits;
    for (std::size_t i = 0; i < text.size() && static_cast<std::int64_t>(digits.size()) < codeLength;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= '0' && byte <= '9') {
            digits.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        // U+FF10...U+FF19, FULLWIDTH DIGIT ZERO...NINE: EF BC 90...99.
        if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto last = static_cast<unsigned char>(text[i + 2]);
            if (last >= 0x90 && last <= 0x99) {
                digits.push_back(static_cast<char>('0' + (last - 0x90)));
                i += 3;
                continue;
            }
        }
        ++i;
    }
    return digits;
}

std::optional<Missing> sendCodeMissing(std::string_view email)
{
    if (normalizedEmail(email).empty())
        return Missing::email();
    if (!emailLooksValid(email))
        return Missing::emailFormat();
    return std::nullopt;
}

std::optional<Missing> deleteMissing(std::string_view code)
{
    return codeRule(code);
}

std::optional<Missing> submitMissing(Mode mode, std::string_view email, std::string_view password,
                                     std::string_view code, bool codeVisible)
{
    if (auto missing = sendCodeMissing(email))
        return missing;
    if (mode == Mode::login) {
        if (codeVisible && !password.empty())
            return codeRule(code);
        if (password.empty())
            return Missing::password();
        return std::nullopt;
    }
    if (password.empty())
        return Missing::password();
    if (const std::int64_t length = TitleText::graphemeCount(password); length < minPassword)
        return Missing::passwordShort(minPassword - length);
    return codeRule(code);
}

} // namespace VeltraneUI::AccountFormRules
