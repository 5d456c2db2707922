#include "Shell/ShellTimer.h"

#include <QPointer>
#include <QTimer>

namespace Veltrane {

namespace {

class EventLoopShellTimer final : public ShellTimer {
public:
    EventLoopShellTimer(QObject* owner, int milliseconds, Repeat repeat, std::function<void()> fired)
        : m_timer(new QTimer(owner))
    {
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(milliseconds);
        m_timer->setSingleShot(repeat == Repeat::once);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, std::move(fired));
    }
    ~EventLoopShellTimer() override { delete m_timer.data(); }

    void start() override
    {
        if (m_timer)
            m_timer->start();
    }
    void stop() override
    {
        if (m_timer)
            m_timer->stop();
    }
    [[nodiscard]] bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;   // the owner may go first
};

} // namespace

ShellTimerFactory eventLoopTimers(QObject* owner)
{
    return [guard = QPointer<QObject>(owner)](int milliseconds, ShellTimer::Repeat repeat,
                                              std::function<void()> fired) -> std::unique_ptr<ShellTimer> {
        return std::make_unique<EventLoopShellTimer>(guard.data(), milliseconds, repeat, std::move(fired));
    };
}

} // namespace Veltrane
