#pragma once

#include "Account/AccountFlow.h"
#include "Foundation/Language.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Which problem the sign-in form has now, which field it belongs to, and the lines shown under a
// field. Pure: the page keeps which fields may show their problem (`revealed`).
namespace VeltraneUI::AccountFormHints {

enum class Field { email, password, code };

// Before a code was sent in registration or reset only the address counts; otherwise everything
// the submit button needs.
[[nodiscard]] std::optional<AccountFormRules::Missing> currentProblem(const AccountFlow& flow);
[[nodiscard]] Field fieldOf(const AccountFormRules::Missing& missing) noexcept;
// The lines under `field`: its problem once revealed (none while busy), and for a new password the
// length hint unless the problem already says how many characters are missing.
[[nodiscard]] std::vector<std::string> hints(const AccountFlow& flow, Field field, const std::set<Field>& revealed,
                                             Language language);

} // namespace VeltraneUI::AccountFormHints
