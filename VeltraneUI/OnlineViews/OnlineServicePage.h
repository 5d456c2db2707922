#pragma once

#include "Online/OnlineServiceChoice.h"

#include "Kit/PageView.h"

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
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
        friend bool operator==(const Content&, const Content&) = default;
    };

    OnlineServicePage(PageContext& context, Content content, std::function<void(OnlineServiceChoice)> onChoose,
                      QWidget* parent = nullptr);

    // New values from the host, shown in place: the switch, the focus and a copied code stay.
    void setContent(Content content);
    [[nodiscard]] const Content& content() const noexcept { return m_content; }

    [[nodiscard]] QCheckBox* toggle() const noexcept { return m_toggle; }
    // The copy button, shown while there is a code.
    [[nodiscard]] QPushButton* copyButton() const noexcept { return m_content.displayCode ? m_copy : nullptr; }

private:
    void apply(Content content);

    Content m_content;
    QCheckBox* m_toggle = nullptr;
    QLabel* m_keyringUnavailable = nullptr;
    QLabel* m_footer = nullptr;
    QLabel* m_code = nullptr;
    QPushButton* m_copy = nullptr;
    QLabel* m_codeNote = nullptr;
};

} // namespace VeltraneUI
