#pragma once

#include "Today/FeedbackComposer.h"
#include "Today/ShareCards.h"
#include "Today/TodayScreen.h"

#include <QImage>
#include <QScrollArea>

#include <map>
#include <optional>
#include <string>

class QVBoxLayout;

namespace VeltraneUI {

class DayAlmanacView;
class NowMarksTimer;
class PageContext;

// The today screen: one day in full, in the product region's order, drawn from a `TodayScreen`. It
// never changes app data; every action that leaves it is a signal for its owner. Sections are named
// after `TodayScreen::Section` ("section-header", "section-sky", ...). The share button ("share")
// offers "Save image..." and "Copy image" of the day's card. Main thread only.
class TodayView : public QScrollArea {
    Q_OBJECT
public:
    TodayView(PageContext& context, NowMarksTimer& now, TodayScreen::Inputs inputs, QWidget* parent = nullptr);
    ~TodayView() override;

    void setInputs(TodayScreen::Inputs inputs);
    [[nodiscard]] const TodayScreen::Inputs& inputs() const noexcept { return m_inputs; }
    [[nodiscard]] const TodayScreen& screen() const noexcept { return m_screen; }

    // The shown day's share card and its picture.
    [[nodiscard]] DayShareCard shareCard() const;
    [[nodiscard]] QImage shareImage() const;
    void saveShareImage();
    void copyShareImage();

    // The texts of the share menu.
    [[nodiscard]] static std::string saveImageTitle(Language language);
    [[nodiscard]] static std::string copyImageTitle(Language language);

signals:
    void previousDayRequested();
    void nextDayRequested();
    void todayRequested();
    void agendaItemRequested(const VeltraneUI::DayAgendaItem& item);
    // "and N more": the day's whole list.
    void agendaListRequested();
    void reportRequested();
    void moonPhasesRequested();
    void multiCityRequested();
    void useCurrentLocationRequested();
    void pickCityRequested();
    void openSystemSettingsRequested();
    void fullSpiritsRequested();
    void termRequested(const QString& termKey);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // Asks the scroll area to size the column again when its wrapped lines need more height than it got.
    void fitColumnHeight();
    [[nodiscard]] QWidget* section(TodayScreen::Section section);
    [[nodiscard]] QWidget* countdownCard();
    [[nodiscard]] QWidget* agendaCard();
    [[nodiscard]] QWidget* calendarSection();
    [[nodiscard]] QWidget* skySection();
    [[nodiscard]] QWidget* sunCard();
    [[nodiscard]] QWidget* localNotesSection();
    [[nodiscard]] QWidget* shareAndReport();
    [[nodiscard]] QWidget* sourceNoteLink();

    // What decides a section's widgets: the look, and the texts or counts that are not filled in place.
    // A section whose shape stays across days is kept and refilled.
    [[nodiscard]] std::string sectionShape(TodayScreen::Section section, const std::string& look) const;
    // The part of every section's shape that the language, the look and the text size decide.
    [[nodiscard]] std::string lookKey() const;
    void refill(TodayScreen::Section section, QWidget* widget);

    struct KeptSection {
        std::string key;
        QWidget* widget = nullptr;
    };

    PageContext& m_context;
    NowMarksTimer& m_now;
    TodayScreen::Inputs m_inputs;
    TodayScreen m_screen;
    QWidget* const m_column;
    QVBoxLayout* const m_layout;
    DayAlmanacView* m_almanac = nullptr;
    // The sections kept across days while their shape stays the same.
    std::map<TodayScreen::Section, KeptSection> m_kept;
};

} // namespace VeltraneUI
