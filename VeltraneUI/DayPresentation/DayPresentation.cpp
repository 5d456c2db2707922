/*
 * Assembles a day presentation from parts that are already finished; it computes, checks and
 * translates nothing.
 */
#include "DayPresentation/DayPresentation.h"

#include <utility>

namespace VeltraneUI {

// Strings, lists and items are taken by value and moved into place, so a caller that passes
// temporaries or moved values avoids copying them, while one that passes named values keeps its
// own. The date and the tier are simply copied. Members are initialized in the order of their
// declaration, whatever the order of this list; each initializer reads only its own parameter, so
// none depends on another.
DayPresentation::DayPresentation(DateHeader dateHeader, std::vector<DisplayItem> astronomical, CivilDate civilDate,
                                 std::optional<DisplayItem> officer, std::vector<DisplayItem> auspicious,
                                 std::vector<DisplayItem> inauspicious, DisplayItem grade,
                                 AlmanacDayPresenter::Tier gradeTier, std::optional<std::string> rawGrade,
                                 DisplayItem clash, std::vector<HourLuck> hours, std::vector<DisplayItem> hourItems,
                                 std::vector<DisplayItem> advanced, std::string verificationNote,
                                 std::string disclaimer, std::vector<DisplayItem> spirits,
                                 std::optional<std::string> provenanceFooter, std::optional<std::string> localTitle,
                                 std::vector<std::string> localNotes)
    : localTitle(std::move(localTitle)),
      localNotes(std::move(localNotes)),
      m_dateHeader(std::move(dateHeader)),
      m_astronomical(std::move(astronomical)),
      m_civilDate(civilDate),
      m_officer(std::move(officer)),
      m_auspicious(std::move(auspicious)),
      m_inauspicious(std::move(inauspicious)),
      m_grade(std::move(grade)),
      m_gradeTier(gradeTier),
      m_rawGrade(std::move(rawGrade)),
      m_clash(std::move(clash)),
      m_hours(std::move(hours)),
      m_hourItems(std::move(hourItems)),
      m_advanced(std::move(advanced)),
      m_verificationNote(std::move(verificationNote)),
      m_disclaimer(std::move(disclaimer)),
      m_spirits(std::move(spirits)),
      m_provenanceFooter(std::move(provenanceFooter))
{
}

} // namespace VeltraneUI
