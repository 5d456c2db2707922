#pragma once

#include "DayFinder/LatestJob.h"
#include "DayFinder/SearchModel.h"
#include "Kit/PageView.h"

#include <QUuid>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace VeltraneUI {

class LunarLookup;
class SearchResultsModel;
class SearchResultsView;

// The search screen: one field, and below it what the typed line finds, group by group. Each
// keystroke starts a search off the main thread that replaces the one before, so typing never waits;
// only the newest search shows. A result opens its day, event or reminder through the host. The results
// are rows of a list view ("searchResults") painted by a delegate, so thousands of them show at once.
class SearchPage : public PageView {
    Q_OBJECT
public:
    struct Inputs {
        CivilDate today{};
        std::shared_ptr<const SearchModel::Corpus> corpus{};
        LunarLookup* lookup = nullptr;   // outlives the page; null: reminders carry no date
        // The query as the host keeps it between visits; a fresh one when null.
        std::shared_ptr<QString> query{};
        bool embedded = true;
        std::function<void(const CivilDate&)> onOpenDate{};
        std::function<void(const QUuid&, const CivilDate&)> onOpenEvent{};   // the event and its start day
        std::function<void(const QUuid&)> onOpenReminder{};
        std::function<void()> onDataNotes{};
        std::function<void()> onClose{};
    };

    SearchPage(PageContext& context, Inputs inputs, QWidget* parent = nullptr);
    ~SearchPage() override;

    [[nodiscard]] QLineEdit* field() const noexcept { return m_field; }
    // What the list shows now: the output of the newest finished search.
    [[nodiscard]] const SearchModel::Output& output() const noexcept { return m_output; }
    [[nodiscard]] const LatestJob& job() const noexcept { return *m_job; }
    // The text of the search whose output is shown.
    [[nodiscard]] const QString& shownQuery() const noexcept { return m_shownQuery; }
    [[nodiscard]] SearchResultsView& resultsView() const noexcept { return *m_results; }
    // How long a search runs before the page says it is searching.
    static constexpr int searchingDelayMs = 400;

    // A result chosen: its event, else its reminder, else its day when that day exists.
    void open(const SearchModel::Result& result);
    // New events, reminders or holidays to search: the typed line is searched again in them, the
    // field and its focus stay. A null corpus searches nothing.
    void setCorpus(std::shared_ptr<const SearchModel::Corpus> corpus);

signals:
    // A search's output was put on screen.
    void resultsShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startSearch(const QString& query);
    void render();

    Inputs m_inputs;
    LatestJob* const m_job;
    QTimer* const m_busyDelay;
    QLineEdit* m_field = nullptr;
    QLabel* m_busy = nullptr;
    SearchResultsModel* m_model = nullptr;
    SearchResultsView* m_results = nullptr;
    QWidget* m_note = nullptr;   // "no matches" or the out-of-range year's link, when shown
    QVBoxLayout* m_layout = nullptr;
    SearchModel::Output m_output;
    QString m_shownQuery;
};

} // namespace VeltraneUI
