#include "Stores/RecordStore.h"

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

} // namespace Veltrane
