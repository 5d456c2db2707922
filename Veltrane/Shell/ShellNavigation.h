#pragma once

#include "Shell/RootNavigation.h"

#include "Foundation/DeepLink.h"

#include <CalendarCore/CivilDate.h>

#include <QUuid>

#include <cstdint>
#include <optional>
#include <string_view>

class QTimer;

namespace Veltrane {

class RootController;

enum class LinkRouting {
    routed,
    waitingForEditor,   // an editor with unsaved changes is open; routed when it closes
};

// The root controller's navigation: the sections' paths, the shown and selected day, the go-to-date
// landing and the deep links, which wait while an editor holds unsaved changes. It changes the
// controller's state; the controller forwards its operations of the same names.
class ShellNavigation {
public:
    explicit ShellNavigation(RootController& root);

    void push(const Push& destination);
    void replaceTopPush(const Push& destination);
    void popPush();

    bool selectDate(std::int64_t year, std::int64_t month, std::int64_t day);
    void shiftSelectedDay(std::int64_t days);
    void showDayInCalendar(std::int64_t days);
    void showDayInSchedule(const VeltraneUI::CivilDate& day);
    bool handleDayKeyPress(std::int64_t days);
    void shiftPeriod(std::int64_t periods);
    void showToday();
    bool landJump(std::int64_t year, std::int64_t month, std::int64_t day);
    void showFoundDay(const VeltraneUI::CivilDate& day);
    // The selection when it is a supported day, else the shown day.
    [[nodiscard]] std::optional<VeltraneUI::CivilDate> dayPaneDay() const;

    LinkRouting openDeepLink(const VeltraneUI::DeepLink& link);
    bool openURL(std::string_view url);
    void discardChangesAndContinue();
    void keepEditing();
    // The link that waited for an editor, now that it closed; nothing when none waits.
    void routePendingLink();

    void openAgendaEvent(const QUuid& id, const VeltraneUI::CivilDate& day);
    void selectScheduleRow(std::string_view rowID);

private:
    void routeLink(const VeltraneUI::DeepLink& link);

    RootController& m_root;
    QTimer* const m_jumpPulse;
    std::optional<VeltraneUI::DeepLink> m_pendingLink;
};

} // namespace Veltrane
