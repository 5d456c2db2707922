#pragma once

#include "RootView/RootView.h"

namespace VeltraneUI {
class AccountService;
}

namespace Veltrane {

class ShellServices;

// The account page as the settings destination "account", on the app's one account service and the
// live settings store; the settings index of the More section opens it. `service` and `services` (which tells the calendar access; none:
// never denied) outlive the view.
void addAccountPage(RootView& view, VeltraneUI::AccountService& service, const ShellServices* services);

} // namespace Veltrane
