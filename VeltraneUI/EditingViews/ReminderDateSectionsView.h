#pragma once

#ifndef Q_MOC_RUN
#include "Editing/ReminderEditorModel.h"
#include "Foundation/EventAlerts.h"
#include "Schedule/ReminderRule.h"
#endif

#include "EditingViews/ReminderFormParts.h"

#include <QObject>

#include <vector>

namespace VeltraneUI {

class LunarLookup;
class PageContext;
class ReminderFallbackView;
class ReminderGregorianDateView;
class ReminderLunarDateView;
class ReminderLunarPreviewView;
class RoleLabelView;
class SegmentedChoiceView;
class ThemedFormView;

// The reminder editor's date sections, in the order of `ReminderEditorModel::DateSection`: the
// calendar choice ("calendarChoice"), the lunar date, the leap-month and short-month fallbacks
// ("leapFallback", "shortMonthFallback"), the lunar preview, the Gregorian day, its preview
// ("gregorianPreview") and the countdown's ("countdownPreview"). Only the sections of the rule's kind
// show; each edit is reported as the whole rule with the change made. The Gregorian day's pop-up starts
// its weeks on `firstWeekday` (1 = Sunday ... 7 = Saturday), as the month grid does.
class ReminderDateSectionsView : public QObject {
    Q_OBJECT
public:
    ReminderDateSectionsView(PageContext& context, ThemedFormView& form, const CivilDate& today, LunarLookup& lookup,
                             int firstWeekday, QObject* parent = nullptr);

    // Shows `rule`'s sections and values without reporting a change.
    void show(const ReminderRule& rule);

signals:
    // The rule last shown, with the user's change made.
    void edited(const VeltraneUI::ReminderRule& rule);

private:
    void edit(const std::function<void(ReminderRule&)>& change);
    [[nodiscard]] const FormGroup& group(ReminderEditorModel::DateSection section) const;

    PageContext& m_context;
    const CivilDate m_today;
    LunarLookup& m_lookup;
    ReminderRule m_shown;
    FormGroup m_calendarGroup;
    SegmentedChoiceView* m_calendar = nullptr;
    ReminderLunarDateView* m_lunarDate = nullptr;
    ReminderFallbackView* m_leapFallback = nullptr;
    ReminderFallbackView* m_shortMonthFallback = nullptr;
    ReminderLunarPreviewView* m_lunarPreview = nullptr;
    ReminderGregorianDateView* m_gregorianDate = nullptr;
    FormGroup m_gregorianPreviewGroup;
    std::vector<RoleLabelView*> m_gregorianPreview;
    FormGroup m_countdownGroup;
    RoleLabelView* m_countdownPreview = nullptr;
};

} // namespace VeltraneUI
