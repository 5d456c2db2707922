#include "Account/AccountFormHints.h"

#include "Account/AccountStrings.h"

namespace VeltraneUI::AccountFormHints {

std::optional<AccountFormRules::Missing> currentProblem(const AccountFlow& flow)
{
    if (flow.mode != AccountFormRules::Mode::login && flow.showsSendCode())
        return AccountFormRules::sendCodeMissing(flow.email);
    return flow.submitMissing();
}

Field fieldOf(const AccountFormRules::Missing& missing) noexcept
{
    using Case = AccountFormRules::Missing::Case;
    switch (missing.which) {
    case Case::email:
    case Case::emailFormat: return Field::email;
    case Case::password:
    case Case::passwordShort: return Field::password;
    case Case::code: return Field::code;
    }
    return Field::email;
}

std::vector<std::string> hints(const AccountFlow& flow, Field field, const std::set<Field>& revealed, Language language)
{
    const AccountStrings strings(language);
    std::optional<AccountFormRules::Missing> problem = flow.busy() ? std::nullopt : currentProblem(flow);
    if (problem && (fieldOf(*problem) != field || !revealed.contains(field)))
        problem.reset();
    std::vector<std::string> lines;
    if (problem)
        lines.push_back(strings.missing(*problem));
    const bool newPassword = field == Field::password && flow.mode != AccountFormRules::Mode::login;
    if (newPassword && !(problem && problem->which == AccountFormRules::Missing::Case::passwordShort))
        lines.emplace_back(strings.passwordHint());
    return lines;
}

} // namespace VeltraneUI::AccountFormHints
