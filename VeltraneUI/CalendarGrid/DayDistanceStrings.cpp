#include "CalendarGrid/DayDistanceStrings.h"

#include <string_view>

namespace VeltraneUI {

namespace {

struct Phrase {
    std::string_view before;
    std::string_view after;
};

Phrase phrase(Language language, bool future) noexcept
{
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return future ? Phrase{"距今還有 ", " 天"} : Phrase{"已過去 ", " 天"};
    case Language::zhHans: return future ? Phrase{"距今还有 ", " 天"} : Phrase{"已过去 ", " 天"};
    case Language::ja: return future ? Phrase{"あと", "日"} : Phrase{"", "日前"};
    case Language::ko: return future ? Phrase{"", "일 남음"} : Phrase{"", "일 지남"};
    case Language::en: break;
    }
    return future ? Phrase{"In ", " days"} : Phrase{"", " days ago"};
}

} // namespace

std::optional<std::string> DayDistanceStrings::text(std::int64_t days) const
{
    if (days == 0)
        return std::nullopt;
    const bool future = days > 0;
    // The magnitude as unsigned, so that the most negative count has one too.
    const std::uint64_t count = future ? static_cast<std::uint64_t>(days) : 0 - static_cast<std::uint64_t>(days);
    if (language == Language::en && count == 1)
        return future ? "In 1 day" : "1 day ago";
    const Phrase words = phrase(language, future);
    return std::string(words.before) + std::to_string(count) + std::string(words.after);
}

} // namespace VeltraneUI
