#include "Stores/RecordStore.h"

#include "Stores/StoreFile.h"

namespace Veltrane {

RecordStore::RecordStore(QObject* parent) : QObject(parent) {}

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
    if (outcome.updated)
        publishWritten();
    else if (outcome.hasRemovals)
        reload();
    return outcome.results;
}

} // namespace Veltrane
