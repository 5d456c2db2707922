#pragma once

#ifndef Q_MOC_RUN
#include "CalendarGrid/JumpWheels.h"
#include "Foundation/Language.h"
#include "Foundation/EventAlerts.h"
#endif

#include <cstdint>
#include <string>

#include "Kit/ThemedSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace VeltraneUI {

class LunarLookup;

// The go-to-date sheet: a day chosen on Gregorian wheels or on lunar wheels of the policy's reckoning,
// and three shortcuts (today, the 1st of the month it was opened on, the next solar term after the
// day it was opened on). It hands a Gregorian day back through `jumpRequested`, or says
// `cancelRequested`; it never closes itself (Escape asks to cancel, too).
class JumpSheet : public ThemedSheet {
    Q_OBJECT
public:
    // `today` is the window's today, which the Today shortcut hands back.
    JumpSheet(PageContext& context, const CivilDate& initial, const CivilDate& today, QWidget* parent = nullptr);
    ~JumpSheet() override;

    [[nodiscard]] const JumpWheels& wheels() const noexcept { return m_wheels; }
    [[nodiscard]] const CivilDate& initial() const noexcept { return m_initial; }
    void setMode(JumpWheels::Mode mode);

    // The sheet's title, also the wording of the control that opens it.
    [[nodiscard]] static std::string titleText(Language language);
    // The texts of the lunar wheels' rows.
    [[nodiscard]] static std::string lunarMonthText(std::int64_t month, Language language);
    [[nodiscard]] static std::string lunarDayText(std::int64_t day, Language language);

signals:
    void jumpRequested(int year, int month, int day);
    void cancelRequested();

public slots:
    void reject() override;

private:
    void refresh();
    void refreshWheels();
    void done();
    void jumpTo(const CivilDate& date);
    void nextSolarTerm();

    PageContext& m_context;
    LunarLookup& m_lookup;
    const CivilDate m_initial;
    const CivilDate m_todayDate;
    JumpWheels m_wheels;
    bool m_filling = false;

    QPushButton* const m_gregorianMode;
    QPushButton* const m_lunarMode;
    QStackedWidget* const m_sections;
    QComboBox* const m_gy;
    QComboBox* const m_gm;
    QComboBox* const m_gd;
    QComboBox* const m_ly;
    QComboBox* const m_lm;
    QComboBox* const m_ld;
    QCheckBox* const m_leap;
    QLabel* const m_leapNote;
    QLabel* const m_range;
    QPushButton* const m_today;
    QPushButton* const m_firstOfMonth;
    QPushButton* const m_nextTerm;
    QPushButton* const m_cancel;
    QPushButton* const m_done;
    QLabel* const m_title;
};

} // namespace VeltraneUI
