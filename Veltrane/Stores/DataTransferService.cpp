#include "Stores/DataTransferService.h"

#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/StoreFile.h"

#include "DataTransfer/DataTransferCopy.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace Veltrane {

namespace DataArchive = VeltraneUI::DataArchive;

namespace {

std::map<QUuid, DataArchive::Instant> wholeSeconds(const std::optional<std::map<QUuid, ReferenceTime::Seconds>>& stored)
{
    std::map<QUuid, DataArchive::Instant> stamps;
    if (!stored)
        return stamps;
    for (const auto& [id, seconds] : *stored)
        if (const auto unix = ReferenceTime::unixSeconds(seconds))
            stamps.emplace(id, *unix);
    return stamps;
}

template <typename Record>
void noteExisting(DataArchive::ExistingStamps& existing, const Record& record,
                  const std::map<QUuid, DataArchive::Instant>& stamps)
{
    const auto found = stamps.find(record.id);
    existing.emplace(record.id, found == stamps.end() ? std::nullopt : std::optional<std::string>(DataArchive::stampText(found->second)));
}

// The changes of one store's share of an import, with each one's id and archive stamp, and which of
// them the batch's check left alone (set on the writer thread, read once the batch has landed).
template <class Change>
struct Batch {
    std::vector<Change> changes;
    std::vector<std::pair<QUuid, std::optional<std::string>>> stamps;
    std::shared_ptr<std::vector<bool>> skipped;
};

template <class Change, class Record, class Convert>
Batch<Change> batchOf(const std::vector<Record>& records, Convert convert)
{
    Batch<Change> batch;
    for (const Record& record : records)
        if (auto value = convert(record)) {
            batch.changes.emplace_back(std::move(*value));
            batch.stamps.emplace_back(record.id, record.updatedAt);
        }
    batch.skipped = std::make_shared<std::vector<bool>>(batch.changes.size(), false);
    return batch;
}

// The plan's decision made again inside the file's lock, against the stamps the file holds then.
template <class Change>
StampCheck newerSideWins(std::shared_ptr<const Batch<Change>> batch)
{
    return [batch = std::move(batch)](std::size_t index, const RecordStamps& before) {
        const auto& [id, updatedAt] = batch->stamps[index];
        DataArchive::ExistingStamps existing;
        if (const auto found = before.find(id); found != before.end())
            existing.emplace(id, DataArchive::stamp(ReferenceTime::unixSeconds(found->second)));
        const DataArchive::Disposition decided = DataArchive::disposition(id, updatedAt, existing);
        const bool accepted = decided == DataArchive::Disposition::created || decided == DataArchive::Disposition::updated;
        (*batch->skipped)[index] = !accepted;
        return accepted;
    };
}

// Adds a batch's results: a change the check left alone is neither written nor unwritten.
void tally(DataTransferService::ImportOutcome& outcome, const std::vector<bool>& results, const std::vector<bool>& skipped)
{
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i])
            ++outcome.written;
        else if (!skipped[i])
            ++outcome.unwritten;
    }
}

class FileHandle {
public:
    explicit FileHandle(int descriptor) : m_descriptor(descriptor) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    [[nodiscard]] int get() const noexcept { return m_descriptor; }

private:
    int m_descriptor;
};

} // namespace

BoundedRead readBoundedFile(const std::filesystem::path& file, std::int64_t limit)
{
    // Non-blocking, so opening a FIFO without a writer returns at once; it is refused below unread.
    const FileHandle handle(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (handle.get() < 0)
        return {};
    struct stat status {};
    if (::fstat(handle.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    if (status.st_size > limit)
        return {.bytes = std::nullopt, .oversize = static_cast<std::int64_t>(status.st_size)};
    // The file may have grown since: never hold more than one byte past the limit.
    std::string bytes;
    const auto cap = static_cast<std::size_t>(limit) + 1;
    bytes.resize(std::min<std::size_t>(cap, static_cast<std::size_t>(status.st_size) + 1));
    std::size_t filled = 0;
    while (filled < cap) {
        if (filled == bytes.size())
            bytes.resize(std::min(cap, bytes.size() * 2 + 4096));
        const ssize_t got = ::read(handle.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return {.bytes = std::move(bytes), .oversize = std::nullopt};
}

DataTransferService::DataTransferService(EventStore& events, ReminderStore& reminders,
                                         std::function<ReferenceTime::Seconds()> now, QObject* parent)
    : QObject(parent), m_events(events), m_reminders(reminders), m_now(std::move(now))
{
}

ReferenceTime::Seconds DataTransferService::now() const
{
    return m_now ? m_now() : ReferenceTime::now();
}

std::int64_t DataTransferService::exportEventCount() const
{
    return std::ranges::count_if(m_events.events(),
                                 [](const VeltraneUI::EventItem& item) { return item.source == VeltraneUI::EventItem::Source::local; });
}

std::int64_t DataTransferService::exportReminderCount() const
{
    return static_cast<std::int64_t>(m_reminders.rules().size());
}

std::map<QUuid, DataArchive::Instant> DataTransferService::stamps() const
{
    std::map<QUuid, DataArchive::Instant> merged = wholeSeconds(m_events.updatedAtByID());
    merged.merge(wholeSeconds(m_reminders.updatedAtByID()));
    return merged;
}

std::optional<std::string> DataTransferService::exportBytes() const
{
    const std::string exportedAt = DataArchive::stampText(ReferenceTime::unixSeconds(now()).value_or(0));
    return DataArchive::encode(DataArchive::exportArchive(m_events.events(), m_reminders.rules(), exportedAt, stamps()));
}

std::optional<std::string> DataTransferService::saveExport(const std::filesystem::path& destination, const std::string& bytes,
                                                           VeltraneUI::Language language)
{
    const auto failure = [language] { return std::optional<std::string>(VeltraneUI::DataTransferCopy::saveFailure(language)); };
    QSaveFile file(QString::fromStdString(destination.string()));
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    // The export holds the user's own notes: readable by the user alone, whatever the umask.
    if (::fchmod(static_cast<int>(file.handle()), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        return failure();
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.commit())
        return failure();
    return std::nullopt;
}

DataTransferService::Decoded DataTransferService::readAndDecode(const std::filesystem::path& file)
{
    const BoundedRead read = readBoundedFile(file, DataArchive::maxBytes);
    if (read.oversize)
        return DataArchive::ImportError::tooLarge(*read.oversize);
    if (!read.bytes)
        return DataArchive::ImportError::notReadable();
    return DataArchive::decode(*read.bytes);
}

void DataTransferService::adopt(Decoded decoded)
{
    if (auto* failure = std::get_if<DataArchive::ImportError>(&decoded)) {
        m_error = *failure;
        emit changed();
        return;
    }
    m_pending = std::move(std::get<DataArchive::Archive>(decoded));
    prepareImport();
}

void DataTransferService::readImportFile(const std::filesystem::path& file)
{
    reset();
    adopt(readAndDecode(file));
}

void DataTransferService::readImportFileInBackground(const std::filesystem::path& file)
{
    reset();
    const std::uint64_t ticket = m_readTicket;
    m_reading = true;
    QPointer<DataTransferService> guard(this);
    QThreadPool::globalInstance()->start([guard, ticket, file] {
        auto decoded = std::make_shared<Decoded>(readAndDecode(file));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, ticket, decoded] {
                if (!guard || guard->m_readTicket != ticket)
                    return;
                guard->m_reading = false;
                guard->adopt(std::move(*decoded));
            },
            Qt::QueuedConnection);
    });
}

void DataTransferService::prepareImport()
{
    prepareImport(m_events.events(), m_reminders.rules(), stamps());
}

void DataTransferService::prepareImport(const std::vector<VeltraneUI::EventItem>& events,
                                        const std::vector<VeltraneUI::ReminderRule>& rules,
                                        const std::map<QUuid, DataArchive::Instant>& stamps)
{
    if (!m_pending)
        return;
    DataArchive::ExistingStamps existingEvents;
    for (const VeltraneUI::EventItem& item : events)
        if (item.source == VeltraneUI::EventItem::Source::local)
            noteExisting(existingEvents, item, stamps);
    DataArchive::ExistingStamps existingReminders;
    for (const VeltraneUI::ReminderRule& rule : rules)
        noteExisting(existingReminders, rule, stamps);
    m_plan = DataArchive::plan(*m_pending, existingEvents, existingReminders);
    emit changed();
}

void DataTransferService::applyPlanInBackground(std::function<void(ImportOutcome)> done)
{
    if (m_applying)
        return;
    if (!m_pending || !m_plan) {
        done({});
        return;
    }
    m_applying = true;
    const ReferenceTime::Seconds stamp = now();
    auto outcome = std::make_shared<ImportOutcome>();
    auto events = std::make_shared<Batch<EventStore::Change>>(
        batchOf<EventStore::Change>(m_pending->events, [](const DataArchive::EventRecord& record) { return DataArchive::item(record); }));
    auto reminders = std::make_shared<Batch<ReminderStore::Change>>(batchOf<ReminderStore::Change>(
        m_pending->reminders, [](const DataArchive::ReminderRecord& record) { return DataArchive::rule(record); }));
    QPointer<DataTransferService> guard(this);
    const auto finish = [guard, outcome, done = std::move(done)] {
        if (!guard)
            return;
        guard->m_applying = false;
        guard->reset();
        done(*outcome);
    };
    // The events' file first, then the reminders': each written whole, as the stores write them.
    const auto applyReminders = [guard, stamp, outcome, reminders, finish] {
        if (!guard || reminders->changes.empty()) {
            finish();
            return;
        }
        auto changes = std::move(reminders->changes);
        guard->m_reminders.applyInBackground(std::move(changes), stamp,
                                             [outcome, reminders, finish](const std::vector<bool>& results) {
                                                 tally(*outcome, results, *reminders->skipped);
                                                 finish();
                                             },
                                             newerSideWins<ReminderStore::Change>(reminders));
    };
    if (events->changes.empty()) {
        applyReminders();
        return;
    }
    auto changes = std::move(events->changes);
    m_events.applyInBackground(std::move(changes), stamp,
                               [outcome, events, applyReminders](const std::vector<bool>& results) {
                                   tally(*outcome, results, *events->skipped);
                                   applyReminders();
                               },
                               newerSideWins<EventStore::Change>(events));
}

void DataTransferService::reset()
{
    ++m_readTicket;
    m_reading = false;
    const bool had = m_pending || m_plan || m_error;
    m_pending.reset();
    m_plan.reset();
    m_error.reset();
    if (had)
        emit changed();
}

} // namespace Veltrane
