#pragma once

#include "Account/AccountPageModel.h"

#include <functional>

class QWidget;

namespace VeltraneUI {

class AccountPage;
class PageContext;

// The account page joined to its model: the page draws the model's state and hands every edit and
// press to it; the model lives and dies with the page. `openCalendarAccess` may be empty.
[[nodiscard]] AccountPage* makeAccountPage(PageContext& context, AccountService& service,
                                           AccountPageModel::Bindings bindings,
                                           std::function<void()> openCalendarAccess, QWidget* parent = nullptr);

// The model behind a page made by makeAccountPage.
[[nodiscard]] AccountPageModel* accountPageModel(const AccountPage& page);

} // namespace VeltraneUI
