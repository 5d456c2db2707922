#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Whether the account form may be sent: what an address must look like, how long a new password must
// be, how a typed code is reduced to its digits, and the one item still missing. Pure; character
// counts are user-perceived characters.
namespace AccountFormRules {

inline constexpr std::int64_t minPassword = 10;   // a new password (registration and reset)
inline constexpr std::int64_t codeLength = 6;     // an e-mailed code

enum class Mode { login, registration, reset };

// The one item reported as missing, in the order they are looked for: email, emailFormat, password,
// passwordShort, code.
struct Missing {
    enum class Case { passwordShort, code, email, emailFormat, password };
    Case which = Case::email;
    std::int64_t count = 0;   // passwordShort: characters still needed; code: digits typed so far

    static constexpr Missing passwordShort(std::int64_t remaining) { return {Case::passwordShort, remaining}; }
    static constexpr Missing code(std::int64_t have) { return {Case::code, have}; }
    static constexpr Missing email() { return {Case::email, 0}; }
    static constexpr Missing emailFormat() { return {Case::emailFormat, 0}; }
    static constexpr Missing password() { return {Case::password, 0}; }
    friend constexpr bool operator==(const Missing&, const Missing&) = default;
};

// The address without white space or line breaks at either end; letter case stays.
[[nodiscard]] std::string normalizedEmail(std::string_view text);
// 3 to 254 characters, exactly one "@" with something before it and a "." after it, no space.
[[nodiscard]] bool emailLooksValid(std::string_view text);
// The digits of a typed code, at most six. Full-width digits (what a CJK input method types) count as
// their ASCII digits; every other character, other scripts' digits included, is dropped.
[[nodiscard]] std::string codeDigits(std::string_view text);

[[nodiscard]] std::optional<Missing> sendCodeMissing(std::string_view email);
[[nodiscard]] std::optional<Missing> deleteMissing(std::string_view code);
// The password is taken as typed: only its emptiness and length count.
[[nodiscard]] std::optional<Missing> submitMissing(Mode mode, std::string_view email, std::string_view password,
                                                   std::string_view code, bool codeVisible);

} // namespace AccountFormRules

} // namespace VeltraneUI
