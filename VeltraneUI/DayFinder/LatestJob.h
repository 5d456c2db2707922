#pragma once

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace VeltraneUI {

// One background computation at a time, for a screen: starting a new one cancels the one before,
// and only the current one may report. Reports are carried to the owner's thread; a report of a job
// that is no longer current (cancelled, or superseded while it was on its way) is dropped there.
// Owner-thread only, apart from what the work itself does on its worker thread.
class LatestJob : public QObject {
    Q_OBJECT
public:
    // What the work sees of its job: whether it should stop, and a way to report progress.
    class Handle {
    public:
        [[nodiscard]] bool isCancelled() const noexcept { return m_cancelled->load(std::memory_order_acquire); }
        void progress(std::int64_t done, std::int64_t total) const;

    private:
        friend class LatestJob;
        Handle(LatestJob* job, std::uint64_t generation, std::shared_ptr<std::atomic<bool>> cancelled)
            : m_job(job), m_generation(generation), m_cancelled(std::move(cancelled))
        {
        }
        LatestJob* m_job;
        std::uint64_t m_generation;
        std::shared_ptr<std::atomic<bool>> m_cancelled;
    };

    // Runs on a worker thread; returns what to do with its result on the owner's thread, which runs
    // only while the job is still current. A job that stops because it was cancelled returns nothing.
    using Work = std::function<std::function<void()>(const Handle& handle)>;

    explicit LatestJob(QObject* parent = nullptr);
    // Cancels the current job and waits for the worker to let go of it.
    ~LatestJob() override;

    void start(Work work);
    // The current job stops at its next check; nothing it reports arrives any more.
    void cancel();
    [[nodiscard]] bool isBusy() const noexcept { return m_busy; }
    // Changes with every start and cancel: the number a report must carry to be taken.
    [[nodiscard]] std::uint64_t generation() const noexcept { return m_generation; }

signals:
    void progressed(qint64 done, qint64 total);
    // Busy from start to the delivery of the result or the cancellation.
    void busyChanged(bool busy);

private:
    void deliver(std::uint64_t generation, const std::function<void()>& apply);
    void setBusy(bool busy);

    QThreadPool m_pool;
    std::uint64_t m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    bool m_busy = false;
};

} // namespace VeltraneUI
