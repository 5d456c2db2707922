#include "Today/NowMarksTimer.h"

#include "Today/DayDetail.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <Platform/Clock.h>


#include <algorithm>

namespace VeltraneUI {

namespace {

std::shared_ptr<const CalendarCore::TimeZone> zoneOrUtc(std::shared_ptr<const CalendarCore::TimeZone> zone)
{
    return zone ? std::move(zone) : std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
}

// A waiting timer wakes at least this often, so that a clock that jumped without notice is caught
// within the hour.
constexpr std::int64_t longestWaitSeconds = 3600;

} // namespace

std::int64_t NowMarksTimer::systemNow()
{
    return Platform::Clock::wholeUnixSeconds();
}

NowMarksTimer::NowMarksTimer(std::shared_ptr<const CalendarCore::TimeZone> zone, Clock clock, QObject* parent)
    : QObject(parent), m_zone(zoneOrUtc(std::move(zone))), m_clock(clock ? std::move(clock) : Clock(&NowMarksTimer::systemNow))
{
    m_timer.setSingleShot(true);
    // A coarse timer may fire a little early, before the boundary it waits for.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        read();
        emit nowChanged(m_now);
    });
    read();
}

NowMarksTimer::~NowMarksTimer() = default;

void NowMarksTimer::setTimeZone(std::shared_ptr<const CalendarCore::TimeZone> zone)
{
    m_zone = zoneOrUtc(std::move(zone));
    clockChanged();
}

void NowMarksTimer::clockChanged()
{
    read();
    emit nowChanged(m_now);
}

void NowMarksTimer::read()
{
    m_now = m_clock();
    m_next = DayDetail::nextNowBoundary(m_now, *m_zone);
    const std::int64_t waitSeconds = std::clamp<std::int64_t>(m_next ? *m_next - m_now : longestWaitSeconds, 0, longestWaitSeconds);
    m_timer.start(std::chrono::milliseconds(waitSeconds * 1000));
}

} // namespace VeltraneUI
