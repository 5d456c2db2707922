#pragma once

#include "DayPresentation/DayPresentation.h"
#include "Today/DayAlmanac.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QVBoxLayout;

namespace VeltraneUI {

class AlmanacContainerView;
class NowMarksTimer;
class AlmanacBlockView;
class AlmanacRowView;
class GradePillsView;
class YiJiColumnsView;
class HourChipsView;
class PageContext;
class ProvenanceSheet;
class SourceNoteSheet;

// A day's traditional almanac in its reference card: the four blocks in the product region's order
// ("block-grade", "block-yiji", "block-clash", "block-hours") and the folded advanced section
// ("advanced"). It keeps the card's own state (whether the lists are expanded, whether the advanced
// section is open), follows the now timer so that the running double-hour moves at its boundary, and
// opens the provenance and source-note sheets itself, window-modal over its window.
class DayAlmanacView : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool offersTerms = false;         // emit termRequested for items with a term
        bool offersFullSpirits = false;   // show the full spirit list link
        bool advancedExpanded = false;    // the advanced section starts open
    };

    DayAlmanacView(PageContext& context, DayPresentation presentation, NowMarksTimer& now, Options options,
                   QWidget* parent = nullptr);
    ~DayAlmanacView() override;

    // A new day keeps the expansion state.
    void setPresentation(DayPresentation presentation);
    [[nodiscard]] const DayPresentation& presentation() const noexcept { return m_presentation; }
    // The card's content as last drawn.
    [[nodiscard]] const DayAlmanac& content() const noexcept { return m_content; }
    [[nodiscard]] bool yiJiExpanded() const noexcept { return m_yiJiExpanded; }
    [[nodiscard]] bool advancedExpanded() const noexcept { return m_advancedExpanded; }
    // Opens or closes the advanced section, as the user's preference for it changed.
    void setAdvancedExpanded(bool expanded);

    void openProvenance(const DisplayItem& item);
    void openSourceNote();
    // The sheets last opened, while they live.
    [[nodiscard]] ProvenanceSheet* provenanceSheet() const noexcept { return m_provenanceSheet; }
    [[nodiscard]] SourceNoteSheet* sourceNoteSheet() const noexcept { return m_sourceNoteSheet; }

signals:
    void termRequested(const QString& termKey);
    void fullSpiritsRequested();

private:
    void rebuild();
    [[nodiscard]] QWidget* blockContent(const DayAlmanac::Block& block, QWidget* parent);
    [[nodiscard]] AlmanacBlockView* blockView(const DayAlmanac::Block& block);
    // Whether the block took the new day's content into the widgets it has.
    bool refillInPlace(DayDetail::Block block);
    [[nodiscard]] QWidget* advancedSection(QWidget* parent);
    void trailing(DayAlmanac::TrailingAction action);
    void activity(const DisplayItem& item);

    PageContext& m_context;
    DayPresentation m_presentation;
    NowMarksTimer& m_now;
    const Options m_options;
    bool m_yiJiExpanded = false;
    bool m_advancedExpanded = false;
    DayAlmanac m_content;
    QVBoxLayout* const m_layout;
    AlmanacContainerView* m_card = nullptr;
    QWidget* m_blocks = nullptr;
    std::vector<AlmanacBlockView*> m_blockViews;   // in the order of `m_content.blocks`
    HourChipsView* m_hourChips = nullptr;
    GradePillsView* m_gradePills = nullptr;
    AlmanacRowView* m_clashRow = nullptr;
    YiJiColumnsView* m_yiJiColumns = nullptr;
    bool m_builtExpanded = false;   // the advanced section as the card was built
    QPointer<ProvenanceSheet> m_provenanceSheet;
    QPointer<SourceNoteSheet> m_sourceNoteSheet;
};

} // namespace VeltraneUI
