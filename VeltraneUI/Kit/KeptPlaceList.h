#pragma once

#include <functional>

class QBoxLayout;
class QWidget;

namespace VeltraneUI {

class PageContext;
class ThemedListView;

// The list of a screen that builds all its rows afresh whenever its content changes, and stays at the
// place the user scrolled to. It lives in one slot of the screen's layout. The list it replaces leaves
// the screen at once, so that nothing finds it, and is deleted once the event that led here is over
// (a row of it may be the one whose click asked for the rebuild).
class KeptPlaceList {
public:
    using Fill = std::function<void(ThemedListView&)>;

    // The list takes slot `index` of `layout` (-1: the end) with a stretch of 1; `owner` is its parent.
    KeptPlaceList(PageContext& context, QWidget& owner, QBoxLayout& layout, int index = -1) noexcept;

    // Builds a fresh list ("list", without a horizontal scroll bar) with `fill`, puts it where the old
    // one stood and scrolls it to the old one's place. `list()` is the new list while `fill` runs.
    // Gives the place kept (0 for the first list).
    int rebuild(const Fill& fill);

    // The list on screen; none before the first rebuild.
    [[nodiscard]] ThemedListView* list() const noexcept { return m_list; }

private:
    PageContext& m_context;
    QWidget& m_owner;
    QBoxLayout& m_layout;
    int m_index;
    ThemedListView* m_list = nullptr;
};

} // namespace VeltraneUI
