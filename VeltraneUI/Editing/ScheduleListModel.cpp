#include "Editing/ScheduleListModel.h"

#include "Editing/ScheduleListCopy.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/TitleText.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>

namespace VeltraneUI {

namespace {

constexpr std::string_view eventPrefix = "event:";
constexpr std::string_view reminderPrefix = "reminder:";
constexpr std::int64_t allDaySortKey = -1;

std::string uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

// Where a row of the list comes from, small enough to sort by day and time: an occurrence of an event
// (its day and the event's index) or a reminder, by its index.
struct ScheduleSlot {
    CivilDate day;
    std::int64_t sortKey = 0;
    std::uint32_t index = 0;
    bool isReminder = false;
};

// What every occurrence of one event has alike, worked out once per event.
struct ScheduleSeriesRow {
    std::shared_ptr<const ScheduleListModel::RowTexts> texts;
    bool isSystem = false;
    bool isEditable = false;
    bool isRecurring = false;
};

std::vector<std::string_view> nonEmptyPieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto at = text.find(separator);
        const auto piece = text.substr(0, at);
        if (!piece.empty())
            pieces.push_back(piece);
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

} // namespace

std::vector<ScheduleListModel::Section> ScheduleListModel::sections(std::span<const EventItem> events,
                                                                    std::span<const ReminderListModel::Row> reminders,
                                                                    const SectionInputs& inputs)
{
    const Language language = inputs.language;
    std::vector<ScheduleSlot> placed;
    placed.reserve(events.size() + reminders.size());
    if (inputs.filter != Filter::reminders) {
        std::set<std::uint32_t> onShownDay;   // series already placed on `inputs.shownDay`
        EventExpansion::visitListOccurrences(events, inputs.today, [&](const EventExpansion::Occurrence& occurrence) {
            const EventItem& item = events[occurrence.series];
            placed.push_back({occurrence.start, item.isAllDay ? allDaySortKey : item.startMinutes, occurrence.series, false});
            if (inputs.shownDay && occurrence.start == *inputs.shownDay)
                onShownDay.insert(occurrence.series);
        });
        // The shown day's own occurrences, which the list leaves out beyond its horizon or before today.
        if (inputs.shownDay) {
            for (const EventExpansion::Occurrence& occurrence :
                 EventExpansion::occurrences(events, *inputs.shownDay, *inputs.shownDay)) {
                if (occurrence.start != *inputs.shownDay || !onShownDay.insert(occurrence.series).second)
                    continue;
                const EventItem& item = events[occurrence.series];
                placed.push_back({occurrence.start, item.isAllDay ? allDaySortKey : item.startMinutes, occurrence.series, false});
            }
        }
    }
    if (inputs.filter != Filter::events) {
        for (std::size_t i = 0; i < reminders.size(); ++i) {
            if (reminders[i].next)
                placed.push_back({*reminders[i].next, 0, static_cast<std::uint32_t>(i), true});
        }
    }
    // Stable: rows of the same day and time keep the order they were found in, events before reminders.
    std::ranges::stable_sort(placed, [](const ScheduleSlot& a, const ScheduleSlot& b) {
        if (a.day != b.day)
            return a.day < b.day;
        return a.sortKey < b.sortKey;
    });

    std::vector<std::optional<ScheduleSeriesRow>> seriesRows(events.size());
    const std::optional<std::string> systemBadge(ScheduleCopy::systemListBadge(language));
    // Thousands of events start and end at a few dozen times: each range is written once.
    std::map<std::tuple<bool, std::int64_t, std::int64_t>, std::string> timeRanges;
    const auto timeRangeOf = [&](const EventItem& item) -> const std::string& {
        const auto key = item.isAllDay ? std::tuple(true, std::int64_t{0}, std::int64_t{0})
                                       : std::tuple(false, item.startMinutes, item.endMinutes);
        auto found = timeRanges.find(key);
        if (found == timeRanges.end())
            found = timeRanges.emplace(key, ScheduleCopy::timeRange(item, language)).first;
        return found->second;
    };
    const auto seriesOf = [&](std::uint32_t series) -> const ScheduleSeriesRow& {
        auto& shared = seriesRows[series];
        if (!shared) {
            const EventItem& item = events[series];
            const bool system = item.source == EventItem::Source::system;
            shared = ScheduleSeriesRow{.texts = sharedTexts({.id = std::string(eventPrefix) + uuidText(item.id) + "@",
                                                             .title = TitleText::trimmed(item.title),
                                                             .detail = timeRangeOf(item),
                                                             .sourceBadge = system ? systemBadge : std::nullopt,
                                                             .colorToken = item.colorToken}),
                                       .isSystem = system,
                                       .isEditable = item.isEditable(),
                                       .isRecurring = EventExpansion::repeats(item)};
        }
        return *shared;
    };

    std::vector<Section> result;
    for (std::size_t at = 0; at < placed.size();) {
        const CivilDate day = placed[at].day;
        std::size_t end = at;
        while (end < placed.size() && placed[end].day == day)
            ++end;
        Section section{.date = day, .header = ScheduleCopy::sectionHeader(day, inputs.lookup, inputs.today, language),
                        .rows = {}};
        section.rows.reserve(end - at);
        for (; at < end; ++at) {
            const ScheduleSlot& slot = placed[at];
            if (slot.isReminder) {
                const ReminderListModel::Row& reminder = reminders[slot.index];
                section.rows.push_back({.texts = sharedTexts({.id = std::string(reminderPrefix) + uuidText(reminder.id),
                                                              .title = reminder.title,
                                                              .detail = ScheduleCopy::reminderDate(reminder.next, language),
                                                              .sourceBadge = std::nullopt,
                                                              .colorToken = std::nullopt}),
                                        .day = std::nullopt,
                                        .kind = RowKind::reminder,
                                        .isSilent = reminder.isSilent});
                continue;
            }
            const ScheduleSeriesRow& series = seriesOf(slot.index);
            section.rows.push_back({.texts = series.texts,
                                    .day = slot.day,
                                    .kind = series.isSystem ? RowKind::systemEvent : RowKind::event,
                                    .allowsSwipeActions = series.isEditable,
                                    .isRecurring = series.isRecurring});
        }
        result.push_back(std::move(section));
    }
    return result;
}

std::shared_ptr<const ScheduleListModel::RowTexts> ScheduleListModel::sharedTexts(RowTexts texts)
{
    return std::make_shared<const RowTexts>(std::move(texts));
}

namespace {

const ScheduleListModel::RowTexts& rowTextsOf(const ScheduleListModel::Row& row) noexcept
{
    static const ScheduleListModel::RowTexts none;
    return row.texts ? *row.texts : none;
}

} // namespace

std::string ScheduleListModel::Row::id() const
{
    const std::string& start = rowTextsOf(*this).id;
    return day ? start + day->description() : start;
}

bool ScheduleListModel::Row::hasID(std::string_view rowID) const
{
    const std::string& start = rowTextsOf(*this).id;
    if (!rowID.starts_with(start))
        return false;
    return day ? rowID.substr(start.size()) == day->description() : rowID.size() == start.size();
}

const std::string& ScheduleListModel::Row::title() const noexcept { return rowTextsOf(*this).title; }
const std::string& ScheduleListModel::Row::detail() const noexcept { return rowTextsOf(*this).detail; }
const std::optional<std::string>& ScheduleListModel::Row::sourceBadge() const noexcept { return rowTextsOf(*this).sourceBadge; }
const std::optional<std::string>& ScheduleListModel::Row::colorToken() const noexcept { return rowTextsOf(*this).colorToken; }

bool ScheduleListModel::operator==(const Row& a, const Row& b)
{
    return a.day == b.day && a.kind == b.kind && a.isSilent == b.isSilent && a.allowsSwipeActions == b.allowsSwipeActions
           && a.isRecurring == b.isRecurring && (a.texts == b.texts || rowTextsOf(a) == rowTextsOf(b));
}

const std::vector<ScheduleListModel::Section>& ScheduleListModel::SectionList::all() const noexcept
{
    static const std::vector<Section> none;
    return m_sections ? *m_sections : none;
}

ScheduleListModel::SectionList::const_iterator ScheduleListModel::SectionList::erase(const_iterator first,
                                                                                    const_iterator last)
{
    const auto from = first - begin();
    const auto to = last - begin();
    if (!m_sections)
        return end();
    if (m_sections.use_count() > 1)
        m_sections = std::make_shared<std::vector<Section>>(*m_sections);
    return m_sections->erase(m_sections->begin() + from, m_sections->begin() + to);
}

std::optional<std::size_t> ScheduleListModel::todayIndex(std::span<const Section> sections, const CivilDate& today)
{
    if (sections.empty())
        return std::nullopt;
    const auto found = std::ranges::find_if(sections, [&](const Section& s) { return !(s.date < today); });
    if (found == sections.end())
        return sections.size() - 1;
    return static_cast<std::size_t>(found - sections.begin());
}

std::optional<QUuid> ScheduleListModel::eventID(std::string_view rowID)
{
    if (!rowID.starts_with(eventPrefix))
        return std::nullopt;
    const std::string_view rest = rowID.substr(eventPrefix.size());
    // At most one split at the first "@", empty pieces dropped.
    const auto at = rest.find('@');
    std::string_view text = rest.substr(0, at);
    if (text.empty() && at != std::string_view::npos && at + 1 < rest.size())
        text = rest.substr(at + 1);
    if (text.empty())
        text = rest;
    const QUuid id = QUuid::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (id.isNull())
        return std::nullopt;
    return id;
}

std::optional<CivilDate> ScheduleListModel::occurrence(std::string_view rowID)
{
    if (!rowID.starts_with(eventPrefix))
        return std::nullopt;
    const auto at = rowID.find('@');
    if (at == std::string_view::npos)
        return std::nullopt;
    std::vector<std::int64_t> numbers;
    for (const std::string_view piece : nonEmptyPieces(rowID.substr(at + 1), '-')) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (error == std::errc() && end == piece.data() + piece.size())
            numbers.push_back(value);
    }
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31)
        return std::nullopt;
    return CivilDate{numbers[0], numbers[1], numbers[2]};
}

std::string dropFirstCharacters(std::int64_t count, std::string_view text)
{
    const QString utf16 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, utf16);
    qsizetype position = 0;
    for (std::int64_t dropped = 0; dropped < count && position < utf16.size(); ++dropped) {
        position = clusters.toNextBoundary();
        if (position < 0)
            return {};
    }
    return utf16.mid(position).toUtf8().toStdString();
}

} // namespace VeltraneUI
