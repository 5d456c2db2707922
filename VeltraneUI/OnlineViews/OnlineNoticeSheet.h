#pragma once

#include "Online/OnlineServiceChoice.h"

#include "Kit/ThemedSheet.h"

#include <functional>

class QPushButton;

namespace VeltraneUI {

// The first-run question about the online service. It closes only through one of its two buttons,
// and then only when the host has stored the choice; `defaultsOn` changes the wording, never what is
// preselected (nothing is).
class OnlineNoticeSheet : public ThemedSheet {
    Q_OBJECT
public:
    OnlineNoticeSheet(PageContext& context, bool defaultsOn, std::function<void(OnlineServiceChoice)> onChoose,
                      QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* onButton() const noexcept { return m_on; }
    [[nodiscard]] QPushButton* offButton() const noexcept { return m_off; }

protected:
    // Escape and the window's close button leave it up.
    void reject() override {}

private:
    QPushButton* m_on = nullptr;
    QPushButton* m_off = nullptr;
};

} // namespace VeltraneUI
