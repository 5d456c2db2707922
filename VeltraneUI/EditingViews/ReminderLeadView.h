#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#endif

#include <QObject>

#include <cstdint>

class QSpinBox;
class QWidget;

namespace VeltraneUI {

class PageContext;
class ReminderChoiceView;
class RoleLabelView;
class ThemedFormView;

// The reminder editor's advance notice: the presets and "custom" as a choice ("leadChoice" or
// "leadMenu"), and under it, while the count is custom, a stepper of days ("leadStepperRow",
// "leadStepper").
class ReminderLeadView : public QObject {
    Q_OBJECT
public:
    ReminderLeadView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // Shows `leadDays` (a preset, or custom with the stepper) without reporting it.
    void show(std::int64_t leadDays, Language language);
    [[nodiscard]] std::int64_t leadDays() const noexcept { return m_leadDays; }

signals:
    // The user picked a preset, custom (which keeps a custom count and starts a preset at 14 days)
    // or a count on the stepper.
    void leadDaysChosen(std::int64_t leadDays);

private:
    void choose(int index);

    ReminderChoiceView* const m_choice;
    QWidget* const m_stepperRow;
    RoleLabelView* const m_stepperLabel;
    QSpinBox* const m_stepper;
    std::int64_t m_leadDays = 0;
    bool m_filling = false;
};

} // namespace VeltraneUI
