#include "Stores/ReminderStore.h"

#include "Stores/CurrentZone.h"

#include <CalendarCore/TimeZone.h>

#include <algorithm>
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

} // namespace

ReminderStore::ReminderStore(bool inMemory, const std::optional<std::filesystem::path>& baseDirectory,
                             QObject* parent)
    : RecordStore(parent), m_file(RecordKind::reminders, inMemory, baseDirectory)
{
    reload();
}

void ReminderStore::reload()
{
    const auto records = m_file.load();
    if (!records) {
        setLoadFailed(true);
        return;
    }
    publish(*records);
}

void ReminderStore::publish(const std::vector<LunarReminder>& records)
{
    const auto order =
        orderByKeyThenUuid(records, [](const LunarReminder& record) { return std::tuple(record.createdAt); });
    const auto zone = currentZone();
    std::vector<ReminderRule> rules;
    rules.reserve(order.size());
    for (const std::size_t index : order)
        rules.push_back(records[index].rule(*zone));
    if (rules != m_rules) {
        m_rules = std::move(rules);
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
    const auto zone = currentZone();
    std::vector<LunarReminder> written;
    const BatchOutcome outcome =
        applyBatch(m_file, changes, written, [&](RecordBatch<LunarReminder>& batch, const ReminderRule& rule) {
            return batch.upsert(
                rule.id, [&](LunarReminder& record) { record.apply(rule, stamp, *zone); },
                [&] { return LunarReminder::make(rule, stamp, *zone); });
        });
    return settle(outcome, [&] { publish(written); });
}

void ReminderStore::silenceAll()
{
    (void)m_file.update(silenceAllRecords);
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
