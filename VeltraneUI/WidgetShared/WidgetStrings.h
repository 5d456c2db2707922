#pragma once

#include "Foundation/Language.h"

#include <string_view>

namespace VeltraneUI {

// The fixed texts of the desktop widget: what its views draw, its name and description, and the
// entries of its context menu. zh-HK takes the zh-Hant text.
struct WidgetStrings {
    Language language = Language::en;

    explicit constexpr WidgetStrings(Language language) noexcept : language(language) {}

    [[nodiscard]] std::string_view yi() const noexcept;
    [[nodiscard]] std::string_view ji() const noexcept;
    [[nodiscard]] std::string_view noEvents() const noexcept;
    [[nodiscard]] std::string_view outOfRange() const noexcept;
    [[nodiscard]] std::string_view calendarName() const noexcept;
    [[nodiscard]] std::string_view calendarDescription() const noexcept;
    [[nodiscard]] std::string_view lockName() const noexcept;
    [[nodiscard]] std::string_view lockDescription() const noexcept;

    // The upcoming lines' day and time words.
    [[nodiscard]] std::string_view today() const noexcept;
    [[nodiscard]] std::string_view tomorrow() const noexcept;
    [[nodiscard]] std::string_view allDay() const noexcept;

    // The context menu of the desktop window.
    [[nodiscard]] std::string_view openApp() const noexcept;
    [[nodiscard]] std::string_view sizeMenu() const noexcept;
    [[nodiscard]] std::string_view small() const noexcept;
    [[nodiscard]] std::string_view medium() const noexcept;
    [[nodiscard]] std::string_view large() const noexcept;
    [[nodiscard]] std::string_view startAtLogin() const noexcept;
    [[nodiscard]] std::string_view close() const noexcept;
    // Said when the app could not be started.
    [[nodiscard]] std::string_view appMissing() const noexcept;
};

} // namespace VeltraneUI
