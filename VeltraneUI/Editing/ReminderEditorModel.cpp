/*
 * Derives what a reminder editor displays from a rule, a day taken as today and a lunar lookup,
 * and keeps nothing between calls. The landing note and leap caption look up today's lunar year,
 * let `ReminderModel` resolve the rule to a landing, and turn that into a date text or a skipped
 * tag. `dateSections` asks `countdownRingDay` whether to list the countdown preview, so section
 * and value follow one rule. The rest maps stored numbers to picker choices and cuts an overlong
 * title. The rule is only read here; storing a returned value is up to the caller.
 */
#include "Editing/ReminderEditorModel.h"

#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "Editing/ScheduleListModel.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarFigures.h"
#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/TitleText.h"

#include <CalendarCore/SexagenaryCycle.h>

#include <algorithm>

namespace VeltraneUI::ReminderEditorModel {

namespace {

constexpr std::string_view previewNoteSeparator = " \u00B7 ";

// The day's name in the sixty-day cycle, in the manner of the language: brackets and 日 in Chinese and
// Japanese (simplified characters for zh-Hans), the characters as they are in English, hangul in Korean.
std::string sexagenaryDaySuffix(const CivilDate& date, Language language)
{
    // A date without a day number gives an empty suffix, so the landing note then shows the bare
    // date.
    const auto dayNumber = date.dayNumber();
    if (!dayNumber)
        return {};
    // The suffix is appended straight after the date: full-width brackets bring their own spacing,
    // so only the English and Korean patterns start with a blank.
    static constexpr LocalizedText suffix{"（{}日）", {}, "（{}日）", " ({})", "（{}日）", " ({}일)"};
    return fillIn(suffix(language), ReminderCopy::dayCycleName(CalendarCore::SexagenaryCycle::dayName(*dayNumber), language));
}

std::vector<DateSection> lunarSections(const ReminderRule& rule)
{
    std::vector<DateSection> sections{DateSection::lunarDate, DateSection::leapFallback};
    // A lunar month has 29 or 30 days, so day 30 is the one that can be missing. An unset day
    // compares unequal to 30 and adds no section.
    if (rule.lunarDay == 30)
        sections.push_back(DateSection::shortMonthFallback);
    sections.push_back(DateSection::lunarPreview);
    return sections;
}

// The rule asks for a leap month that the lunar year holding today does not have.
bool missesLeapMonthThisYear(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup)
{
    if (!rule.isLeapMonth)
        return false;
    // A leap rule without a month can match no leap month, so it counts as missing, as does a year
    // that cannot be looked up.
    if (!rule.lunarMonth)
        return true;
    const auto year = lookup.lunarYear(today);
    if (!year)
        return true;
    // A rule for leap month 6 misses both a year with no leap month and one whose leap month is 4.
    const auto leap = lookup.leapMonth(*year);
    return !leap || *leap != *rule.lunarMonth;
}

} // namespace

std::vector<DateSection> dateSections(const ReminderRule& rule, const CivilDate& today)
{
    switch (rule.kind) {
    case ReminderKind::lunarRecurring: return lunarSections(rule);
    case ReminderKind::birthday:
    case ReminderKind::anniversary: {
        std::vector<DateSection> sections{DateSection::calendarChoice};
        if (rule.usesLunarCalendar) {
            const auto lunar = lunarSections(rule);
            sections.insert(sections.end(), lunar.begin(), lunar.end());
        } else {
            sections.push_back(DateSection::gregorianDate);
            sections.push_back(DateSection::gregorianPreview);
        }
        return sections;
    }
    case ReminderKind::countdown: {
        std::vector<DateSection> sections{DateSection::gregorianDate};
        // Uses the same strict test as the preview itself: on the ring day the section is already
        // gone.
        if (countdownRingDay(rule, today))
            sections.push_back(DateSection::countdownPreview);
        return sections;
    }
    }
    return {};
}

std::int64_t shownMonth(const ReminderRule& rule) noexcept
{
    return rule.lunarMonth.value_or(monthShownWhenMissing);
}

std::int64_t shownDay(const ReminderRule& rule) noexcept
{
    return rule.lunarDay.value_or(dayShownWhenMissing);
}

std::string monthChoiceLabel(std::int64_t month, Language language)
{
    // A bare {} means the figure is already the whole label, as with 正月; the other patterns add
    // the M, 月 or 월 that the figure lacks.
    static constexpr LocalizedText label{"{}", {}, "{}", "M{}", "{}月", "{}월"};
    return fillIn(label(language), lunarMonthFigure(month, language));
}

std::string dayChoiceLabel(std::int64_t day, Language language)
{
    static constexpr LocalizedText label{"{}", {}, "{}", "{}", "{}日", "{}일"};
    return fillIn(label(language), lunarDayFigure(day, language));
}

std::optional<std::int64_t> lunarYearOfToday(const CivilDate& today, LunarLookup& lookup)
{
    return lookup.lunarYear(today);
}

std::optional<std::string> landingNote(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup,
                                       Language language)
{
    const auto year = lunarYearOfToday(today, lookup);
    if (!year)
        return std::nullopt;
    const auto landing = ReminderModel::landing(rule, *year, lookup);
    // The year is known here, so a missing date means the rule skips it. That is shown as a tag,
    // unlike an unknown year, which shows nothing.
    if (!landing.date)
        return std::string(ReminderCopy::skippedTag(language));
    return landing.date->description() + sexagenaryDaySuffix(*landing.date, language);
}

std::optional<std::string> leapCaption(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup,
                                       Language language)
{
    if (!missesLeapMonthThisYear(rule, today, lookup))
        return std::nullopt;
    // Checked again because `missesLeapMonthThisYear` also answers true for an unknown year;
    // without this, an empty year would be dereferenced below.
    const auto year = lunarYearOfToday(today, lookup);
    if (!year)
        return std::nullopt;
    const auto landing = ReminderModel::landing(rule, *year, lookup);
    if (landing.date)
        return ReminderCopy::leapFallbackNote(*landing.date, language);
    // Reached only when the rule has no day this year. The missing leap month gets its own
    // wording, any other reason the general tag.
    if (landing.skip == ReminderModel::Landing::Skip::noLeapMonth)
        return std::string(ReminderCopy::leapSkipNote(language));
    return std::string(ReminderCopy::skippedTag(language));
}

std::vector<LunarPreviewLine> lunarPreview(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup,
                                           Language language)
{
    std::vector<LunarPreviewLine> lines;
    for (const auto& landing : ReminderModel::preview(rule, today, previewYears, lookup)) {
        LunarPreviewLine line{.lunarYear = landing.lunarYear, .date = {}, .skipped = false, .note = {}};
        if (!landing.date) {
            line.date = ReminderCopy::skippedTag(language);
            line.skipped = true;
        } else {
            line.date = landing.date->description();
            // Both fallbacks can meet in one year: leap month 6, day 30 may move to the normal
            // month 6 and then to its day 29. The separator is added only if the month note is
            // already there.
            if (landing.monthFellBack)
                line.note = ReminderScreenCopy::normalMonthNote(language);
            if (landing.dayFellBack) {
                if (!line.note.empty())
                    line.note += previewNoteSeparator;
                line.note += ReminderScreenCopy::lastDayNote(language);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<CivilDate> gregorianPreview(const ReminderRule& rule, const CivilDate& today, LunarLookup& lookup)
{
    return ReminderModel::upcomingTargets(rule, today, previewDates, lookup);
}

std::optional<CivilDate> countdownRingDay(const ReminderRule& rule, const CivilDate& today)
{
    if (!rule.gregorianAnchor)
        return std::nullopt;
    const CivilDate anchor = *rule.gregorianAnchor;
    // A target of 2026-03-10 with 3 lead days rings on 2026-03-07: returned while today is
    // 2026-03-06, none from 2026-03-07 on. The kind is not checked, so any rule with an anchor
    // gets an answer.
    const auto ringDay = CivilDate::shifted(anchor.year, anchor.month, anchor.day, -rule.leadDays);
    if (!ringDay || !(*ringDay > today))
        return std::nullopt;
    return ringDay;
}

bool showsLeapDayNote(const ReminderRule& rule) noexcept
{
    return rule.kind != ReminderKind::countdown && rule.gregorianAnchor && rule.gregorianAnchor->month == 2
           && rule.gregorianAnchor->day == 29;
}

std::optional<std::size_t> leadPresetIndex(std::int64_t leadDays) noexcept
{
    const auto found = std::ranges::find(leadPresets, leadDays);
    if (found == leadPresets.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - leadPresets.begin());
}

std::int64_t leadDaysChoosingCustom(std::int64_t leadDays) noexcept
{
    // A preset of 3 becomes 14, while 10 stays 10. `customLeadStart` must not be one of the
    // presets, or the picker would show that preset instead of custom.
    return leadPresetIndex(leadDays) ? customLeadStart : leadDays;
}

std::vector<std::int64_t> timeChoices()
{
    std::vector<std::int64_t> choices;
    choices.reserve(timeChoiceCount);
    for (std::int64_t i = 0; i < timeChoiceCount; ++i)
        choices.push_back(i * timeStepMinutes);
    return choices;
}

std::optional<std::size_t> timeChoiceIndex(std::int64_t minutes) noexcept
{
    // The sign is tested first because -30 also leaves no remainder and would turn into a huge
    // index. 450 gives 15, 455 none, and 1440 none because 48 is past the last index.
    if (minutes < 0 || minutes % timeStepMinutes != 0 || minutes / timeStepMinutes >= timeChoiceCount)
        return std::nullopt;
    return static_cast<std::size_t>(minutes / timeStepMinutes);
}

std::optional<std::string> limitedTitle(std::string_view title)
{
    // Counts the title as typed, surrounding blanks included, whereas `ReminderForm::issue` counts
    // the trimmed title.
    if (TitleText::graphemeCount(title) <= ReminderRule::maxTitleLength)
        return std::nullopt;
    // What stays is what is left once the rest after the limit is taken off.
    const std::string rest = dropFirstCharacters(ReminderRule::maxTitleLength, title);
    // Works in bytes so that no character is split: a 12-byte title with a 5-byte rest keeps its
    // first 7 bytes. The minimum keeps the unsigned subtraction from wrapping.
    return std::string(title.substr(0, title.size() - std::min(rest.size(), title.size())));
}

} // namespace VeltraneUI::ReminderEditorModel
