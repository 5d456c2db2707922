#pragma once

#include "DayPresentation/DayPresentation.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/PresentationPolicy.h"
#include "Holidays/HolidayNote.h"
#include "Schedule/Countdown.h"
#include "Sky/City.h"
#include "Sky/LocationAccess.h"
#include "Today/DayAgendaItem.h"
#include "Today/DayHeaderContent.h"
#include "Today/DayUnavailable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

class HolidayCalendar;

// Everything the today screen shows for one day, in the order it shows it, with the texts in the
// interface language and, for each control, whether it is there at all. Pure: rebuilt from plain
// values on every change; the widget only lays it out.
struct TodayScreen {
    enum class Section {
        header,
        holidayNote,
        countdown,
        agenda,
        calendar,
        sky,
        localNotes,
        referenceHeading,
        almanac,
        shareAndReport,
        disclaimer,
        sourceNote,
    };

    // The actions the screen's owner offers; an action not offered hides its control.
    struct Offers {
        bool previousDay = false;
        bool nextDay = false;
        bool today = false;
        bool openAgendaItem = false;
        bool openAgendaList = false;   // "and N more" opens the day's whole list
        bool reportError = false;
        bool moonPhases = false;
        bool multiCity = false;
        bool useCurrentLocation = false;
        bool pickCity = false;
        bool openSystemSettings = false;
        bool terms = false;         // an activity with a term opens its page
        bool fullSpirits = false;   // the almanac card links to the full spirit list
    };

    // Where the sun card's place comes from and what the system allows.
    struct SunPlace {
        std::optional<City> city{};   // none: the product region's default city
        LocationAccess::PrimarySource source = LocationAccess::PrimarySource::pickedCity;
        LocationAccess::State access = LocationAccess::State::notDetermined;
        bool fixFailed = false;
    };

    struct Inputs {
        DayPresentation presentation{};
        PresentationPolicy policy{PresentationPolicy::Choices{}};
        AppPreferences prefs{};
        std::int64_t now = 0;   // seconds since 1970-01-01T00:00:00Z
        std::vector<Countdown::Line> countdowns{};
        std::vector<DayAgendaItem> agenda{};
        std::size_t agendaUnlisted = 0;   // the day's lines that follow those in `agenda`
        const HolidayCalendar* holidays = nullptr;
        SunPlace sun{};
        Offers offers{};
    };

    struct CountdownRow {
        std::string title;
        std::string days;
        friend bool operator==(const CountdownRow&, const CountdownRow&) = default;
    };

    struct AgendaRow {
        DayAgendaItem item;
        bool opens = false;   // a click hands the item to the owner
        friend bool operator==(const AgendaRow&, const AgendaRow&) = default;
    };

    struct SunCard {
        enum class Button { useCurrentLocation, pickCity, openSystemSettings };
        struct Action {
            Button button = Button::pickCity;
            std::string title;
            friend bool operator==(const Action&, const Action&) = default;
        };

        City place;
        // A polar day or night: this one line stands in place of the place, times and daylight.
        std::optional<std::string> polarLine;
        std::string placeLabel;
        std::string placeSymbol;   // "location.fill" or "mappin.and.ellipse"
        std::string riseSet;
        std::string daylight;
        std::vector<std::string> notes;   // the fix-failed note, then the access note
        std::vector<Action> actions;
    };

    struct PhaseRow {
        std::string name;
        std::string date;
        friend bool operator==(const PhaseRow&, const PhaseRow&) = default;
    };

    struct Sky {
        enum class Link { multiCity, moonPhases };
        struct LinkRow {
            Link link = Link::multiCity;
            std::string title;
            friend bool operator==(const LinkRow&, const LinkRow&) = default;
        };
        std::string title;
        std::string phaseName;
        std::string ageLine;
        SunCard sun;
        std::vector<PhaseRow> phases;
        std::vector<LinkRow> links;
    };

    bool isToday = false;
    std::vector<Section> sections;
    DayHeaderContent header;
    HolidayNote::Content holiday;
    std::string countdownTitle;
    std::vector<CountdownRow> countdowns;   // at most three
    std::string agendaTitle;
    std::vector<AgendaRow> agenda;   // at most `agendaLimit`
    std::optional<std::string> agendaMore;   // "and 12 more" when the day holds more than the card lists
    bool agendaMoreOpens = false;            // the line opens the day's whole list
    std::string calendarTitle;
    Sky sky;
    std::optional<std::string> referenceHeading;
    std::string shareTitle;
    std::optional<std::string> reportTitle;

    // The agenda card lists a day's first lines only; a busy day would otherwise give the pane a
    // line per occurrence.
    static constexpr std::size_t agendaLimit = 12;

    [[nodiscard]] static TodayScreen make(const Inputs& inputs);

    // What stands in place of the screen for a day outside 1901-2100; none for a supported day.
    [[nodiscard]] static std::optional<DayUnavailable> unavailable(const CivilDate& date, Language language);

    // Whether `now` falls on `date` in the policy's zone.
    [[nodiscard]] static bool isTodayIn(const CivilDate& date, std::int64_t now, const PresentationPolicy& policy);
    [[nodiscard]] static SunCard sunCard(const CivilDate& date, const PresentationPolicy& policy,
                                         AppPreferences::ClockStyle clockStyle, const SunPlace& place, const Offers& offers);

    // "今日辰冊" for today, "當日辰冊" for another day.
    [[nodiscard]] static std::string calendarSectionTitle(Language language, bool isToday = true);
    [[nodiscard]] static std::string skySectionTitle(Language language);
};

} // namespace VeltraneUI
