#pragma once

#include "EditingViews/ReminderFormParts.h"

#include <QObject>

class QCheckBox;

namespace VeltraneUI {

class PageContext;
class ThemedFormView;

// A switch in a section of its own of the reminder editor, beside its label, with a line under it in
// the secondary tone: the on/off switch ("enabled", "pauseFooter") and the countdown pin
// ("countdownPin").
class ReminderSwitchView : public QObject {
    Q_OBJECT
public:
    struct Words {
        QString label;
        const char* name = "";
        QString footer;
        const char* footerName = nullptr;   // none: the line has no name
    };

    ReminderSwitchView(PageContext& context, ThemedFormView& form, const Words& words, QObject* parent = nullptr);

    // Shows `on` without reporting it.
    void show(bool on);
    [[nodiscard]] bool isOn() const;
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

signals:
    // The user moved the switch.
    void toggled(bool on);

private:
    FormGroup m_group;
    QCheckBox* const m_switch;
    bool m_filling = false;
};

} // namespace VeltraneUI
