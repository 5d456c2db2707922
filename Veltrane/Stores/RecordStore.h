#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace Veltrane {

struct BatchOutcome;

// The two flags the record stores publish. Set only by the stores; a change is signalled once.
class RecordStore : public QObject {
    Q_OBJECT
public:
    // The last reload had no file, or could not read it (the list kept what it had).
    [[nodiscard]] bool loadFailed() const noexcept { return m_loadFailed; }
    // The last save, or the last batch holding saves, left a change unwritten.
    [[nodiscard]] bool lastWriteFailed() const noexcept { return m_lastWriteFailed; }

    // Reads the file again and publishes what it holds, or sets loadFailed and keeps the list.
    virtual void reload() = 0;

signals:
    void loadFailedChanged();
    void lastWriteFailedChanged();

protected:
    explicit RecordStore(QObject* parent);

    void setLoadFailed(bool failed);
    void setLastWriteFailed(bool failed);
    // Publishes what a batch did: lastWriteFailed when it held saves, then, when the file was
    // updated, `publishWritten` (the records the update left, without reading the file again), or a
    // reload when only a removal was asked for. Returns the per-change results.
    std::vector<bool> settle(const BatchOutcome& outcome, const std::function<void()>& publishWritten);

private:
    bool m_loadFailed = false;
    bool m_lastWriteFailed = false;
};

} // namespace Veltrane
