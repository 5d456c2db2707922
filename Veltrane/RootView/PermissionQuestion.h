#pragma once

#include "Foundation/Language.h"

#include <functional>
#include <string_view>

class QMessageBox;
class QWidget;

namespace Veltrane {

// A permission question in the interface language with "Allow" (named "allow") and "Don't Allow"
// ("dontAllow"), named "permissionQuestion", window-modal over `parent` (application-modal without
// one); not yet shown.
[[nodiscard]] QMessageBox* permissionQuestion(std::string_view text, VeltraneUI::Language language, QWidget* parent);

// Whether the user allowed it, once the question is answered; closing it counts as a refusal.
[[nodiscard]] bool permissionAllowed(const QMessageBox& question);

// The notification centre's prompt: the question over the active window, answered through `answer`.
void askNotificationPermission(VeltraneUI::Language language, std::function<void(bool allowed)> answer);
// The system calendar's question over the active window; waits for the answer.
[[nodiscard]] bool askCalendarAccess(VeltraneUI::Language language);

} // namespace Veltrane
