#pragma once

#include "EditingViews/ReminderFormParts.h"

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#endif

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;

namespace VeltraneUI {

class PageContext;
class RoleLabelView;
class ThemedFormView;

// The lunar day a reminder repeats on, as the reminder editor shows and edits it.
struct ReminderLunarDay {
    std::int64_t month = 1;   // 1-12
    std::int64_t day = 1;     // 1-30
    bool leapMonth = false;
    friend bool operator==(const ReminderLunarDay&, const ReminderLunarDay&) = default;
};

// The reminder editor's lunar date section: "every year", the month and the day ("lunarMonth",
// "lunarDay"), the leap-month switch ("leapMonth") and where the day lands this year ("landingNote").
class ReminderLunarDateView : public QObject {
    Q_OBJECT
public:
    ReminderLunarDateView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // Shows `day` and the landing note (none hides its row) without reporting a change.
    void show(const ReminderLunarDay& day, const std::optional<std::string>& landingNote);
    [[nodiscard]] ReminderLunarDay lunarDay() const;
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

signals:
    // The user picked a month or a day, or moved the switch.
    void monthChosen(std::int64_t month);
    void dayChosen(std::int64_t day);
    void leapMonthChanged(bool leapMonth);

private:
    FormGroup m_group;
    QComboBox* m_month = nullptr;
    QComboBox* m_day = nullptr;
    QCheckBox* m_leap = nullptr;
    RoleLabelView* m_landingNote = nullptr;
    bool m_filling = false;
};

} // namespace VeltraneUI
