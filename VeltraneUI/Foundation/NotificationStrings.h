#pragma once

#include "Foundation/Language.h"

#include <string_view>

namespace Platform {
class Defaults;
}

// The words the notification agent shows beside the app's own texts.
namespace VeltraneUI::NotificationStrings {

// The notification's action that opens the app on its day.
[[nodiscard]] std::string_view openAction(Language language) noexcept;

// The interface language the app keeps in its settings (`settings.language`), else the device's.
[[nodiscard]] Language settingsLanguage(const Platform::Defaults& settings);

} // namespace VeltraneUI::NotificationStrings
