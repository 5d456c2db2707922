#include "Stores/RecordStore.h"

#include "Stores/StoreFile.h"

#include <QThreadPool>

#include <algorithm>

namespace Veltrane {

RecordStore::RecordStore(QObject* parent) : QObject(parent) {}

RecordStore::~RecordStore()
{
    finishBackground();
}

void RecordStore::finishBackground()
{
    if (m_writer)
        m_writer->waitForDone();
}

void RecordStore::inBackground(std::function<void()> work, std::function<void(bool)> then)
{
    if (!m_writer) {
        m_writer = std::make_unique<QThreadPool>();
        m_writer->setMaxThreadCount(1);   // one job after another: the writes land in the order asked
    }
    ++m_workUnderWay;
    m_writer->start([this, work = std::move(work), then = std::move(then)] {
        bool completed = true;
        try {
            work();
        } catch (...) {
            completed = false;
        }
        // Posted to the store: dropped when it goes before the event is delivered.
        QMetaObject::invokeMethod(
            this,
            [this, then, completed] {
                --m_workUnderWay;
                then(completed);
            },
            Qt::QueuedConnection);
    });
}

void RecordStore::notePublished(std::uint64_t serial) noexcept
{
    m_publishedSerial = std::max(m_publishedSerial, serial);
}

void RecordStore::setLoadFailed(bool failed)
{
    if (m_loadFailed != failed) {
        m_loadFailed = failed;
        emit loadFailedChanged();
    }
}

void RecordStore::setLastWriteFailed(bool failed)
{
    if (m_lastWriteFailed != failed) {
        m_lastWriteFailed = failed;
        emit lastWriteFailedChanged();
    }
}

std::vector<bool> RecordStore::settle(const BatchOutcome& outcome, const std::function<void()>& publishWritten)
{
    if (outcome.hasUpserts)
        setLastWriteFailed(!outcome.allUpsertsWritten);
    if (outcome.updated) {
        // A save or reload after this write already shows it and what came after it.
        if (outcome.serial > m_publishedSerial) {
            m_publishedSerial = outcome.serial;
            publishWritten();
        }
    }
    else if (outcome.hasRemovals)
        reload();
    return outcome.results;
}

RecordStore::StoredSave RecordStore::settleStored(const MadeBatchOutcome& made,
                                                 const std::function<void()>& publishWritten)
{
    if (!made.outcome.updated) {
        setLastWriteFailed(true);
        reload();
        return {StoredSave::Result::failed, made.outcome.results};
    }
    StoredSave saved{StoredSave::Result::saved, settle(made.outcome, publishWritten)};
    if (!made.found)
        saved.result = StoredSave::Result::gone;
    else if (!made.made || std::ranges::find(saved.results, false) != saved.results.end())
        saved.result = StoredSave::Result::failed;
    return saved;
}

} // namespace Veltrane
