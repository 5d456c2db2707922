#pragma once

#include "Online/OnlineServiceChoice.h"

#include "Kit/PageView.h"

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QPushButton;

namespace VeltraneUI {

// The online service's settings page: the switch, the device code with a copy button, and what is
// sent, what the notices send and what is never sent. Built from values; the switch only hands the
// user's choice to the host.
class OnlineServicePage : public PageView {
    Q_OBJECT
public:
    struct Content {
        std::optional<OnlineServiceChoice> choice;
        std::optional<std::string> displayCode;
        bool pendingDeletion = false;
        bool keyringUnavailable = false;
        std::string domain;   // the service's host, named in the introduction
    };

    OnlineServicePage(PageContext& context, Content content, std::function<void(OnlineServiceChoice)> onChoose,
                      QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* toggle() const noexcept { return m_toggle; }
    [[nodiscard]] QPushButton* copyButton() const noexcept { return m_copy; }

private:
    QCheckBox* m_toggle = nullptr;
    QPushButton* m_copy = nullptr;
};

} // namespace VeltraneUI
