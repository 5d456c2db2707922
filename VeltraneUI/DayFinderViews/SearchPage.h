#pragma once

#include "DayFinder/SearchModel.h"
#include "Kit/PageView.h"

#include <QUuid>

#include <functional>
#include <memory>

class QLineEdit;
class QVBoxLayout;

namespace VeltraneUI {

class LunarLookup;
class SearchResultsModel;
class SearchResultsView;

// The search screen: one field, and below it what the typed line finds, group by group. Every
// keystroke searches again at once, on the spot. A result opens its day, event or reminder through the
// host. The results are rows of a list view ("searchResults") painted by a delegate, so thousands of
// them show at once.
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
    // What the list shows now: the output for the field's text.
    [[nodiscard]] const SearchModel::Output& output() const noexcept { return m_output; }
    [[nodiscard]] SearchResultsView& resultsView() const noexcept { return *m_results; }

    // A result chosen: its event, else its reminder, else its day when that day exists.
    void open(const SearchModel::Result& result);
    // New events or reminders to search: the typed line is searched again in them, the field and its
    // focus stay. A null corpus searches nothing.
    void setCorpus(std::shared_ptr<const SearchModel::Corpus> corpus);
    // The day the years and upcoming days count from; the typed line is searched again when it moves.
    void setToday(const CivilDate& today);
    [[nodiscard]] const CivilDate& today() const noexcept { return m_inputs.today; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search();
    void render();

    Inputs m_inputs;
    QLineEdit* m_field = nullptr;
    SearchResultsModel* m_model = nullptr;
    SearchResultsView* m_results = nullptr;
    QWidget* m_note = nullptr;   // "no matches" or the out-of-range year's link, when shown
    QVBoxLayout* m_layout = nullptr;
    SearchModel::Output m_output;
};

} // namespace VeltraneUI
