#include "Stores/ReminderStore.h"

#include "Stores/CurrentZone.h"

#include <CalendarCore/TimeZone.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <tuple>

namespace Veltrane {

using VeltraneUI::ReminderRule;

namespace {

bool setSilent(std::vector<LunarReminder>& records, bool silent)
{
    bool changed = false;
    for (LunarReminder& record : records) {
        if (record.isSilent != silent) {
            record.isSilent = silent;
            changed = true;
        }
    }
    return changed;
}

// The upsert of a batch whose change `index` is stamped `stampOf(index)`, with anchor instants in `zone`.
template <class StampOf>
auto ruleUpsert(const CalendarCore::TimeZone& zone, StampOf stampOf)
{
    return [&zone, stampOf](RecordBatch<LunarReminder>& batch, const ReminderRule& rule, std::size_t index) {
        const ReferenceTime::Seconds stamp = stampOf(index);
        return batch.upsert(
            rule.id, [&](LunarReminder& record) { record.apply(rule, stamp, zone); },
            [&] { return LunarReminder::make(rule, stamp, zone); });
    };
}

} // namespace

ReminderStore::ReminderStore(bool inMemory, const std::optional<std::filesystem::path>& baseDirectory,
                             QObject* parent)
    : RecordStore(parent), m_file(RecordKind::reminders, inMemory, baseDirectory)
{
    reload();
}

ReminderStore::~ReminderStore()
{
    finishBackground();
}

void ReminderStore::reload()
{
    const std::uint64_t serial = m_file.serial();
    const auto records = m_file.load();
    if (!records) {
        setLoadFailed(true);
        return;
    }
    notePublished(serial);
    publish(listed(*records), latestStamps(*records));
}

std::vector<ReminderRule> ReminderStore::listed(const std::vector<LunarReminder>& records)
{
    const auto order =
        orderByKeyThenUuid(records, [](const LunarReminder& record) { return std::tuple(record.createdAt); });
    const auto zone = currentZone();
    std::vector<ReminderRule> rules;
    rules.reserve(order.size());
    for (const std::size_t index : order)
        rules.push_back(records[index].rule(*zone));
    return rules;
}

void ReminderStore::publish(std::vector<ReminderRule> rules, RecordStamps stamps)
{
    std::swap(m_stamps, stamps);
    const bool changed = rules != m_rules;
    if (changed)
        std::swap(m_rules, rules);
    if (!rules.empty() || !stamps.empty())   // what was published before, or the same again
        freeInBackground(std::move(rules), std::move(stamps));
    if (changed) {
        ++m_revision;
        emit rulesChanged();
    }
    setLoadFailed(false);
}

bool ReminderStore::save(const ReminderRule& rule, ReferenceTime::Seconds stamp)
{
    const Change change = rule;
    return apply({&change, 1}, stamp).front();
}

void ReminderStore::remove(const QUuid& id)
{
    const Change change = RecordRemoval{id};
    (void)apply({&change, 1}, 0);
}

std::vector<bool> ReminderStore::apply(std::span<const Change> changes, ReferenceTime::Seconds stamp)
{
    return publishWritten(write(changes, stamp));
}

ReminderStore::Written ReminderStore::write(std::span<const Change> changes, ReferenceTime::Seconds stamp,
                                            const StampCheck& check)
{
    return write(changes, std::vector<ReferenceTime::Seconds>(changes.size(), stamp), check);
}

ReminderStore::Written ReminderStore::write(std::span<const Change> changes,
                                            std::span<const ReferenceTime::Seconds> stamps, const StampCheck& check)
{
    if (stamps.size() != changes.size())
        throw std::invalid_argument("one stamp per change");
    const auto zone = currentZone();
    std::vector<LunarReminder> records;
    Written written;
    written.outcome =
        applyBatch(m_file, changes, records, ruleUpsert(*zone, [stamps](std::size_t index) { return stamps[index]; }), check);
    if (written.outcome.updated) {
        written.rules = listed(records);
        written.stamps = latestStamps(records);
    }
    return written;
}

RecordStore::StoredSave ReminderStore::saveFromStored(const QUuid& id, const MakeFromStored& make,
                                                     ReferenceTime::Seconds stamp)
{
    return publishStored(writeFromStored(id, make, stamp));
}

ReminderStore::WrittenFromStored ReminderStore::writeFromStored(const QUuid& id, const MakeFromStored& make,
                                                                ReferenceTime::Seconds stamp)
{
    const auto zone = currentZone();
    const auto shown = [&](const LunarReminder& record) { return record.rule(*zone); };
    std::vector<LunarReminder> records;
    WrittenFromStored written;
    written.made = applyMadeFromRecord(m_file, id, shown, make, records, ruleUpsert(*zone, [stamp](std::size_t) { return stamp; }));
    if (written.made.outcome.updated) {
        written.rules = listed(records);
        written.stamps = latestStamps(records);
    }
    return written;
}

RecordStore::StoredSave ReminderStore::publishStored(WrittenFromStored written)
{
    return settleStored(written.made, [&] { publish(std::move(written.rules), std::move(written.stamps)); });
}

void ReminderStore::saveFromStoredInBackground(const QUuid& id, MakeFromStored make, ReferenceTime::Seconds stamp,
                                              std::function<void(StoredSave)> done)
{
    saveFromStoredInBackgroundOf(*this, id, std::move(make), stamp, std::move(done));
}

void ReminderStore::applyInBackground(std::vector<Change> changes, ReferenceTime::Seconds stamp,
                                      std::function<void(std::vector<bool>)> done, StampCheck check)
{
    applyInBackgroundOf(*this, std::move(changes), stamp, std::move(done), std::move(check));
}

std::vector<bool> ReminderStore::publishWritten(Written written)
{
    return settle(written.outcome, [&] { publish(std::move(written.rules), std::move(written.stamps)); });
}

void ReminderStore::silenceAll()
{
    (void)m_file.update(silenceAllRecords);
}

void ReminderStore::silenceAllInBackground(std::function<void()> done)
{
    inBackground([this] { silenceAll(); }, [done = std::move(done)](bool) { done(); });
}

void ReminderStore::unsilenceAll()
{
    (void)m_file.update(unsilenceAllRecords);
}

std::optional<std::map<QUuid, ReferenceTime::Seconds>> ReminderStore::updatedAtByID() const
{
    return m_file.updatedAtByID();
}

bool ReminderStore::upsertRecord(std::vector<LunarReminder>& records, const ReminderRule& rule,
                                 ReferenceTime::Seconds stamp)
{
    const auto zone = currentZone();
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const LunarReminder& record) { return record.uuid == rule.id; });
    if (found != records.end())
        found->apply(rule, stamp, *zone);
    else
        records.push_back(LunarReminder::make(rule, stamp, *zone));
    return true;
}

bool ReminderStore::removeRecord(std::vector<LunarReminder>& records, const QUuid& id)
{
    return std::erase_if(records, [&](const LunarReminder& record) { return record.uuid == id; }) > 0;
}

bool ReminderStore::silenceAllRecords(std::vector<LunarReminder>& records)
{
    return setSilent(records, true);
}

bool ReminderStore::unsilenceAllRecords(std::vector<LunarReminder>& records)
{
    return setSilent(records, false);
}

} // namespace Veltrane
