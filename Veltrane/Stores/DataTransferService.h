#pragma once

#include "Stores/ReferenceTime.h"

#include "DataTransfer/DataArchive.h"
#include "Foundation/Language.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Veltrane {

class EventStore;
class ReminderStore;

// The export and import of the user's events and reminders as one archive file: builds and writes the
// export, reads a chosen file under the archive's limits, holds the import's plan or error for the
// import sheet, and writes the accepted records into the two stores. Main thread.
class DataTransferService : public QObject {
    Q_OBJECT
public:
    // `now`: the clock for the export instant and the stamps of imported records; none: the system clock.
    DataTransferService(EventStore& events, ReminderStore& reminders, std::function<ReferenceTime::Seconds()> now = {},
                        QObject* parent = nullptr);

    [[nodiscard]] const std::optional<VeltraneUI::DataArchive::Archive>& pendingArchive() const noexcept { return m_pending; }
    [[nodiscard]] const std::optional<VeltraneUI::DataArchive::Plan>& plan() const noexcept { return m_plan; }
    [[nodiscard]] const std::optional<VeltraneUI::DataArchive::ImportError>& error() const noexcept { return m_error; }

    // What an export holds: the user's own events and every reminder.
    [[nodiscard]] std::int64_t exportEventCount() const;
    [[nodiscard]] std::int64_t exportReminderCount() const;
    // Each record's last change in whole Unix seconds, both stores merged; a store whose file cannot
    // be read adds nothing.
    [[nodiscard]] std::map<QUuid, VeltraneUI::DataArchive::Instant> stamps() const;
    // The export file's bytes as of now; none when a text cannot be written as JSON.
    [[nodiscard]] std::optional<std::string> exportBytes() const;

    // Writes `bytes` to `destination` whole or not at all (a sibling temporary file renamed over it),
    // readable by the user alone. Returns the failure message in `language`, none on success.
    [[nodiscard]] static std::optional<std::string> saveExport(const std::filesystem::path& destination,
                                                               const std::string& bytes, VeltraneUI::Language language);

    // Reads the chosen file: resets, then sets the error, or keeps the archive and plans it. Only a
    // regular file is read, and no more of it than the archive's limit and one byte.
    void readImportFile(const std::filesystem::path& file);
    // The same with the reading and decoding on a worker thread: a file of 8 MiB takes seconds.
    // changed() tells when the error or the plan is there; a reset() or another read first drops it.
    void readImportFileInBackground(const std::filesystem::path& file);
    [[nodiscard]] bool readingImportFile() const noexcept { return m_reading; }
    // The plan of the pending archive against the stores' current records and stamps.
    void prepareImport();
    // The same against given records: `events` of source system do not count as existing.
    void prepareImport(const std::vector<VeltraneUI::EventItem>& events, const std::vector<VeltraneUI::ReminderRule>& rules,
                       const std::map<QUuid, VeltraneUI::DataArchive::Instant>& stamps);
    // What an apply did: records written, and records the stores could not write (their files left
    // as they were).
    struct ImportOutcome {
        int written = 0;
        int unwritten = 0;
        friend bool operator==(const ImportOutcome&, const ImportOutcome&) = default;
    };
    // Writes the records of the pending archive on the stores' writer threads, one batch per store,
    // the events first, then resets. Each batch decides inside its file's lock, as the plan does, which
    // records are new or newer than the file's (an edit or a sync may have come in since the plan), so
    // a record saved meanwhile with a newer stamp stays. `done` gets what was written on this thread
    // once both batches have landed (at once when nothing is pending); not at all when the service or a
    // store is gone first.
    void applyPlanInBackground(std::function<void(ImportOutcome)> done);
    // An apply is under way: a second one starts nothing.
    [[nodiscard]] bool applying() const noexcept { return m_applying; }
    // Forgets the pending archive, the plan and the error.
    void reset();

signals:
    // The pending archive, the plan or the error changed.
    void changed();

private:
    [[nodiscard]] ReferenceTime::Seconds now() const;
    using Decoded = std::variant<VeltraneUI::DataArchive::Archive, VeltraneUI::DataArchive::ImportError>;
    // Any thread.
    [[nodiscard]] static Decoded readAndDecode(const std::filesystem::path& file);
    void adopt(Decoded decoded);

    EventStore& m_events;
    ReminderStore& m_reminders;
    std::function<ReferenceTime::Seconds()> m_now;
    std::optional<VeltraneUI::DataArchive::Archive> m_pending;
    std::optional<VeltraneUI::DataArchive::Plan> m_plan;
    std::optional<VeltraneUI::DataArchive::ImportError> m_error;
    std::uint64_t m_readTicket = 0;   // the background read whose result is still wanted
    bool m_reading = false;
    bool m_applying = false;
};

// Reads at most `limit` + 1 bytes of a regular file, so a caller can tell "over the limit" without
// holding more. None when the path is not a regular file or cannot be read. `tooLarge` is set, and
// nothing read, when the file's size is over `limit` to begin with.
struct BoundedRead {
    std::optional<std::string> bytes;
    std::optional<std::int64_t> oversize;   // the size of a file refused unread
};
[[nodiscard]] BoundedRead readBoundedFile(const std::filesystem::path& file, std::int64_t limit);

} // namespace Veltrane
