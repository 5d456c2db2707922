#pragma once

#ifndef Q_MOC_RUN
#include "DayPresentation/DayPresentation.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/EventAlerts.h"
#endif

#include <QFrame>

#include <optional>
#include <string>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace VeltraneUI {

class PageContext;

// The place whose sunrise and sunset the card shows for the overseas region: its display name in the
// interface language, its coordinates in degrees and its IANA time zone.
struct SunPlace {
    std::string name;
    double latitude = 0;
    double longitude = 0;
    std::string timeZoneID;
};

// A compact card for the selected day of the month pane: the date with its weekday and place in the
// year, how far it lies from today, one line of calendar facts (or, overseas, of sunrise and sunset),
// the almanac verdict for the regions that show it, and a button that asks to open the day.
// It computes nothing of the almanac: it shows the presentation it is handed.
class MonthSummaryCard : public QFrame {
    Q_OBJECT
public:
    MonthSummaryCard(PageContext& context, DayPresentation presentation, SunPlace sunPlace,
                     AppPreferences::ClockStyle clockStyle, std::optional<CivilDate> today, QWidget* parent = nullptr);
    ~MonthSummaryCard() override;

    // The sun line's text for the card's day (overseas only).
    [[nodiscard]] std::string sunLine() const;

signals:
    void openRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void fitTitleRow();

    PageContext& m_context;
    const DayPresentation m_presentation;
    const SunPlace m_sunPlace;
    const AppPreferences::ClockStyle m_clockStyle;
    const std::optional<CivilDate> m_today;

    QLabel* const m_title;
    QLabel* const m_dateLine;
    QBoxLayout* const m_titleRow;
    QLabel* const m_distance;
    QLabel* const m_facts;
    QWidget* const m_almanacDivider;
    QWidget* const m_almanac;
    QLabel* const m_grade;
    QLabel* const m_goodChip;
    QLabel* const m_goodTerms;
    QLabel* const m_badChip;
    QLabel* const m_badTerms;
    QBoxLayout* const m_almanacLayout;
    QWidget* const m_rows;
    QPushButton* const m_open;
    QLabel* const m_openText;
    QLabel* const m_chevron;
};

} // namespace VeltraneUI
