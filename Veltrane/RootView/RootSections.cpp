#include "RootView/RootSections.h"

#include "RootView/RootView.h"

#include <algorithm>
#include <array>

namespace Veltrane {

namespace {

constexpr std::array<RootSection, 4> sectionRows{{
    {.tab = RootTab::calendar,
     .title = {.zhHant = "日曆", .zhHans = "日历", .en = "Calendar", .ja = "カレンダー", .ko = "달력"},
     .symbol = "calendar",
     .rootPage = [](RootView& view, QWidget*) -> QWidget* { return &view.calendar(); }},
    {.tab = RootTab::pick,
     .title = {.zhHant = "擇日", .zhHans = "挑日子", .en = "Pick a Day", .ja = "日取り", .ko = "택일"},
     .symbol = "sparkle.magnifyingglass",
     .rootPage = [](RootView& view, QWidget* parent) -> QWidget* {
         return view.pages().pickDay ? view.pages().pickDay(parent) : nullptr;
     },
     .rebuiltWithPages = true,
     .rebuiltWithLook = true},
    {.tab = RootTab::schedule,
     .title = {.zhHant = "日程", .zhHans = "日程", .en = "Events", .ja = "予定", .ko = "일정"},
     .symbol = "list.bullet.rectangle",
     .rootPage = [](RootView& view, QWidget* parent) { return view.schedulePage(parent); }},
    {.tab = RootTab::more,
     .title = {.zhHant = "更多", .zhHans = "更多", .en = "More", .ja = "その他", .ko = "더보기"},
     .symbol = "ellipsis.circle",
     .rootPage = [](RootView& view, QWidget* parent) -> QWidget* {
         return view.pages().more ? view.pages().more(parent) : nullptr;
     },
     .rebuiltWithPages = true},
}};

// A section's sidebar row and its stack sit at the index of its tab.
constexpr bool inTabOrder()
{
    for (std::size_t index = 0; index < sectionRows.size(); ++index)
        if (static_cast<std::size_t>(sectionRows[index].tab) != index)
            return false;
    return true;
}
static_assert(inTabOrder(), "one row per RootTab, in the order of its cases");

} // namespace

std::span<const RootSection> rootSections() noexcept
{
    return sectionRows;
}

const RootSection& rootSection(RootTab tab) noexcept
{
    return *std::ranges::find(sectionRows, tab, &RootSection::tab);
}

} // namespace Veltrane
