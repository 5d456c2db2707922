#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

// Keeps a day pane's "now" marks (the running double-hour, today, the distance to today) current
// while the app stays open: it reads the clock, and tells again at the next double-hour boundary or
// midnight in its zone, whichever is first, and whenever the clock or the zone changed. One
// single-shot timer, re-armed at every reading. Main thread only.
class NowMarksTimer : public QObject {
    Q_OBJECT
public:
    // Seconds since 1970-01-01T00:00:00Z.
    using Clock = std::function<std::int64_t()>;

    // The system clock's current second.
    [[nodiscard]] static std::int64_t systemNow();

    // A null zone is read as UTC.
    explicit NowMarksTimer(std::shared_ptr<const CalendarCore::TimeZone> zone, Clock clock = &NowMarksTimer::systemNow,
                           QObject* parent = nullptr);
    ~NowMarksTimer() override;

    // The instant last read from the clock.
    [[nodiscard]] std::int64_t now() const noexcept { return m_now; }
    [[nodiscard]] const CalendarCore::TimeZone& timeZone() const noexcept { return *m_zone; }
    // When the timer fires next; none when the clock's reading names no day.
    [[nodiscard]] std::optional<std::int64_t> nextBoundary() const noexcept { return m_next; }

    // The presentation's zone changed: read the clock again and re-arm.
    void setTimeZone(std::shared_ptr<const CalendarCore::TimeZone> zone);

public slots:
    // The system clock was set or the desktop's zone changed: read the clock again and re-arm. The app
    // shell calls this from its clock-change and zone-change notices.
    void clockChanged();

signals:
    // The marks may have moved; `now` is the fresh reading.
    void nowChanged(std::int64_t now);

private:
    void read();

    std::shared_ptr<const CalendarCore::TimeZone> m_zone;
    Clock m_clock;
    QTimer m_timer;
    std::int64_t m_now = 0;
    std::optional<std::int64_t> m_next;
};

} // namespace VeltraneUI
