#pragma once

#include "Account/AccountWire.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

// The account's texts that exist before its page does: the question about held deletions and the
// notice of a sign-in whose session could not be kept. Every interface language.
namespace VeltraneUI::AccountCopy {

[[nodiscard]] std::string_view heldDeletionsTitle(Language language) noexcept;
// "12 events and reminders were removed on this computer ...": the count in plain digits.
[[nodiscard]] std::string heldDeletionsMessage(std::int64_t count, Language language);
[[nodiscard]] std::string_view keepButton(Language language) noexcept;
[[nodiscard]] std::string_view deleteEverywhereButton(Language language) noexcept;
// The notice of a failed sign-in because the desktop's keyring could not keep the session.
[[nodiscard]] std::string_view secretStoreUnavailable(Language language) noexcept;

} // namespace VeltraneUI::AccountCopy
