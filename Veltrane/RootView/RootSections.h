#pragma once

#include "Shell/RootNavigation.h"

#include "Foundation/LocalizedText.h"

#include <span>
#include <string_view>

class QWidget;

namespace Veltrane {

class RootView;

// One section of the window: its sidebar row (title and symbol) and the root page at the bottom of
// its stack. A new section is a `RootTab` case and one row in `rootSections()`.
struct RootSection {
    // The section's root page from the view's pages as they are now; null keeps the page there (at
    // first the "coming" page).
    using PageBuilder = QWidget* (*)(RootView& view, QWidget* parent);

    RootTab tab;
    VeltraneUI::LocalizedText title;
    std::string_view symbol;   // a `SymbolIcons` name
    PageBuilder rootPage;
    // The root page is built again when the view's pages are set, and also when the language or
    // theme changes; neither: only when the view is built (the schedule builds its own when shown).
    bool rebuiltWithPages = false;
    bool rebuiltWithLook = false;
};

// The sections in the sidebar's order.
[[nodiscard]] std::span<const RootSection> rootSections() noexcept;
// The row of `tab`; every tab has one.
[[nodiscard]] const RootSection& rootSection(RootTab tab) noexcept;

} // namespace Veltrane
