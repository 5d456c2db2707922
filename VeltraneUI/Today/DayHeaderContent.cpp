#include "Today/DayHeaderContent.h"

#include "Foundation/LocalizedText.h"
#include "Today/DayDetail.h"

namespace VeltraneUI {

namespace {

// U+2039 before the word, U+203A after it.
constexpr LocalizedText previousText{"‹ 前一日", {}, "‹ 前一日", "‹ Previous", "‹ 前日", "‹ 전날"};
constexpr LocalizedText todayText{"今日", {}, "今日", "Today", "今日", "오늘"};
constexpr LocalizedText nextText{"後一日 ›", {}, "后一日 ›", "Next ›", "翌日 ›", "다음 날 ›"};

} // namespace

std::string_view DayHeaderContent::buttonText(Button::Role role, Language language) noexcept
{
    switch (role) {
    case Button::Role::previous: return previousText(language);
    case Button::Role::next: return nextText(language);
    case Button::Role::today: break;
    }
    return todayText(language);
}

DayHeaderContent::Actions DayHeaderContent::actions(const CivilDate& shown, bool offersToday) noexcept
{
    return {
        .previous = DayDetail::shifted(shown, -1).has_value(),
        .today = offersToday,
        .next = DayDetail::shifted(shown, 1).has_value(),
    };
}

DayHeaderContent DayHeaderContent::make(std::string title, std::string meta, bool isToday,
                                        std::optional<std::string> distance, Actions actions, Language language)
{
    DayHeaderContent content{.title = std::move(title), .meta = std::move(meta), .distance = std::move(distance), .buttons = {}};
    if (!actions.previous && !actions.today && !actions.next)
        return content;
    const auto button = [language](Button::Role role, bool hasAction, bool current) {
        return Button{
            .role = role,
            .text = std::string(buttonText(role, language)),
            .current = current,
            .reactsToClicks = hasAction && !current,
            .dimmed = !hasAction && !current,
        };
    };
    content.buttons = {
        button(Button::Role::previous, actions.previous, false),
        button(Button::Role::today, actions.today, isToday),
        button(Button::Role::next, actions.next, false),
    };
    return content;
}

} // namespace VeltraneUI
