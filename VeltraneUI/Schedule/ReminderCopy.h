#pragma once

#include "Foundation/CivilDate.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

// Texts of reminder notifications, in the interface language the user chose.
namespace VeltraneUI::ReminderCopy {

// The body of a reminder's notification: how far off the target day is, " · ", and the target as
// "%04d-%02d-%02d". Lead 0 says the day is today ("就是今天 · 2026-01-29", "Today · 2026-01-29"); any
// other lead counts the days ("還有 3 天 · 2026-01-29", "In 3 days · 2026-01-29", "In 1 day · …").
// `leadDays` is read as the reminder's planning reads it (0 to 365).
// "就是今天", "Today", "今日", "오늘".
[[nodiscard]] std::string_view today(Language language) noexcept;

// `days` days to go: "還有 3 天", "In 3 days" ("In 1 day"), "あと3日", "3일 남음".
[[nodiscard]] std::string daysToGo(std::int64_t days, Language language);

[[nodiscard]] std::string notificationBody(std::int64_t leadDays, const CivilDate& target, Language language);

} // namespace VeltraneUI::ReminderCopy
