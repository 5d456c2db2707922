#pragma once

#include "DayPresentation/DateHeader.h"
#include "DayPresentation/DisplayItem.h"
#include "DayPresentation/Tier.h"
#include "Foundation/EventAlerts.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// The luck of one double-hour.
struct HourLuck {
    std::string branch;   // 子 to 亥
    bool auspicious = false;

    friend bool operator==(const HourLuck&, const HourLuck&) = default;
};

// Everything one day screen shows, every text final and in the user's language. Built by
// `AlmanacDayPresenter::present`; only the regional section may be changed afterwards.
class DayPresentation {
public:
    DayPresentation(DateHeader dateHeader, std::vector<DisplayItem> astronomical, CivilDate civilDate,
                    std::optional<DisplayItem> officer, std::vector<DisplayItem> auspicious,
                    std::vector<DisplayItem> inauspicious, DisplayItem grade, AlmanacDayPresenter::Tier gradeTier,
                    std::optional<std::string> rawGrade, DisplayItem clash, std::vector<HourLuck> hours,
                    std::vector<DisplayItem> hourItems, std::vector<DisplayItem> advanced,
                    std::string verificationNote, std::string disclaimer, std::vector<DisplayItem> spirits,
                    std::optional<std::string> provenanceFooter, std::optional<std::string> localTitle = std::nullopt,
                    std::vector<std::string> localNotes = {});

    [[nodiscard]] const DateHeader& dateHeader() const noexcept { return m_dateHeader; }
    // Computed facts: date, lunar date, solar term, month command, year, pillars (as present).
    [[nodiscard]] const std::vector<DisplayItem>& astronomical() const noexcept { return m_astronomical; }
    [[nodiscard]] const CivilDate& civilDate() const noexcept { return m_civilDate; }
    [[nodiscard]] const std::optional<DisplayItem>& officer() const noexcept { return m_officer; }
    [[nodiscard]] const std::vector<DisplayItem>& auspicious() const noexcept { return m_auspicious; }
    [[nodiscard]] const std::vector<DisplayItem>& inauspicious() const noexcept { return m_inauspicious; }
    [[nodiscard]] const DisplayItem& grade() const noexcept { return m_grade; }
    [[nodiscard]] AlmanacDayPresenter::Tier gradeTier() const noexcept { return m_gradeTier; }
    // The engine's level name in Chinese; a sentence on the day's disposition in the other languages.
    [[nodiscard]] const std::optional<std::string>& rawGrade() const noexcept { return m_rawGrade; }
    [[nodiscard]] const DisplayItem& clash() const noexcept { return m_clash; }
    [[nodiscard]] const std::vector<HourLuck>& hours() const noexcept { return m_hours; }
    [[nodiscard]] const std::vector<DisplayItem>& hourItems() const noexcept { return m_hourItems; }
    [[nodiscard]] const std::vector<DisplayItem>& advanced() const noexcept { return m_advanced; }
    [[nodiscard]] const std::string& verificationNote() const noexcept { return m_verificationNote; }
    [[nodiscard]] const std::string& disclaimer() const noexcept { return m_disclaimer; }
    // Empty when spirit names are hidden.
    [[nodiscard]] const std::vector<DisplayItem>& spirits() const noexcept { return m_spirits; }
    [[nodiscard]] const std::optional<std::string>& provenanceFooter() const noexcept { return m_provenanceFooter; }

    // The regional almanac section (Japan or Korea); none and empty elsewhere.
    std::optional<std::string> localTitle;
    std::vector<std::string> localNotes;

private:
    DateHeader m_dateHeader;
    std::vector<DisplayItem> m_astronomical;
    CivilDate m_civilDate;
    std::optional<DisplayItem> m_officer;
    std::vector<DisplayItem> m_auspicious;
    std::vector<DisplayItem> m_inauspicious;
    DisplayItem m_grade;
    AlmanacDayPresenter::Tier m_gradeTier;
    std::optional<std::string> m_rawGrade;
    DisplayItem m_clash;
    std::vector<HourLuck> m_hours;
    std::vector<DisplayItem> m_hourItems;
    std::vector<DisplayItem> m_advanced;
    std::string m_verificationNote;
    std::string m_disclaimer;
    std::vector<DisplayItem> m_spirits;
    std::optional<std::string> m_provenanceFooter;
};

} // namespace VeltraneUI
