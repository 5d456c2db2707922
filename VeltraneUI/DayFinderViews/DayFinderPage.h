#pragma once

#include "DayFinder/DayFinderState.h"
#include "DayFinder/LatestJob.h"
#include "Holidays/HolidayCalendar.h"
#include "Kit/PageView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace VeltraneUI {

class SegmentedChoiceView;
class ThemedListView;

// The day finder: a span and planned activities in, the span's favourable days out. The span's day
// records are computed off the main thread with a progress line; a new search, a new span, Cancel
// or leaving the page stops the computation, and a stopped one shows nothing. Choosing other
// activities filters the kept records again at once.
class DayFinderPage : public PageView {
    Q_OBJECT
public:
    struct Inputs {
        CivilDate today{};
        std::optional<HolidayCalendar> holidays{};
        // Kept by the host, so the choices survive the page; a fresh state when null.
        std::shared_ptr<DayFinderState> state{};
        std::function<void(const CivilDate&)> onOpenDay{};
        // The day, the chosen activities' names as the title, and the note of a new event.
        std::function<void(const CivilDate&, const std::string&, const std::string&)> onAddToSchedule{};
        // Search by itself whenever the page is shown without results (and with activities chosen).
        bool autoSearch = false;
    };

    DayFinderPage(PageContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~DayFinderPage() override;

    [[nodiscard]] const DayFinderState& state() const noexcept { return *m_state; }
    [[nodiscard]] const CivilDate& today() const noexcept { return m_inputs.today; }
    // A new today (midnight passed, the clock was set): the shown results count their distance from
    // it, and the next search starts on it; a search under way runs on.
    void setToday(const CivilDate& today);
    // A newer holiday calendar: the shown results' notes on years not announced follow it, and the
    // next search reads it; a search under way runs on.
    void setHolidays(std::optional<HolidayCalendar> holidays);
    [[nodiscard]] bool isSearching() const noexcept { return m_progress.has_value(); }
    [[nodiscard]] std::optional<std::pair<std::int64_t, std::int64_t>> progress() const noexcept { return m_progress; }
    [[nodiscard]] const LatestJob& job() const noexcept { return *m_job; }

    // What the controls do, for the host and tests.
    void search();
    void cancelSearch();
    void setSpan(DayFinder::Span span);
    void toggleActivity(DayFinder::Activity activity);
    void setBetterOnly(bool betterOnly);

    // The picture a result's Share offers.
    [[nodiscard]] QImage shareImage(const DayFinder::DayRecord& record) const;

signals:
    // Results were set (found, filtered again or cleared).
    void resultsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] std::string currentKey() const;
    void build();
    void refreshControls();
    void refreshResults();
    [[nodiscard]] QWidget* resultRow(const DayFinder::DayRecord& record);
    void shareMenu(QAbstractButton* anchor, const DayFinder::DayRecord& record);

    Inputs m_inputs;
    std::shared_ptr<DayFinderState> m_state;
    LatestJob* const m_job;
    std::optional<std::pair<std::int64_t, std::int64_t>> m_progress;
    ThemedListView* m_list = nullptr;
    SegmentedChoiceView* m_spans = nullptr;
    std::vector<std::pair<DayFinder::Activity, QAbstractButton*>> m_activityButtons;
    QCheckBox* m_betterOnly = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_chooseFirst = nullptr;
    QWidget* m_busy = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_progressLine = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    std::optional<std::size_t> m_shownCount;
};

} // namespace VeltraneUI
