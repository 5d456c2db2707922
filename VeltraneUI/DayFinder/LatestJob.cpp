#include "DayFinder/LatestJob.h"

#include <QMetaObject>

namespace VeltraneUI {

void LatestJob::Handle::progress(std::int64_t done, std::int64_t total) const
{
    if (isCancelled())
        return;
    QMetaObject::invokeMethod(
        m_job,
        [job = m_job, generation = m_generation, done, total] {
            if (generation == job->m_generation && job->m_busy)
                emit job->progressed(done, total);
        },
        Qt::QueuedConnection);
}

LatestJob::LatestJob(QObject* parent) : QObject(parent)
{
    // One worker: a superseded job leaves at its next check, and the new one starts after it.
    m_pool.setMaxThreadCount(1);
}

LatestJob::~LatestJob()
{
    if (m_cancelled)
        m_cancelled->store(true, std::memory_order_release);
    m_pool.clear();
    m_pool.waitForDone();
}

void LatestJob::start(Work work)
{
    if (m_cancelled)
        m_cancelled->store(true, std::memory_order_release);
    m_pool.clear();   // a superseded job that has not begun never runs
    m_cancelled = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = ++m_generation;
    setBusy(true);
    const Handle handle(this, generation, m_cancelled);
    m_pool.start([this, handle, generation, work = std::move(work)] {
        std::function<void()> apply;
        if (!handle.isCancelled())
            apply = work(handle);
        if (handle.isCancelled() || !apply)
            return;
        QMetaObject::invokeMethod(this, [this, generation, apply = std::move(apply)] { deliver(generation, apply); },
                                  Qt::QueuedConnection);
    });
}

void LatestJob::cancel()
{
    if (m_cancelled)
        m_cancelled->store(true, std::memory_order_release);
    ++m_generation;   // whatever is on its way now belongs to no current job
    setBusy(false);
}

void LatestJob::deliver(std::uint64_t generation, const std::function<void()>& apply)
{
    if (generation != m_generation)
        return;
    setBusy(false);
    apply();
}

void LatestJob::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

} // namespace VeltraneUI
