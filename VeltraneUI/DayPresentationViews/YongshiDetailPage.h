#pragma once

#include "DayPresentation/AlmanacRuleChain.h"
#include "Kit/PageView.h"

class QAbstractButton;
class QWidget;

namespace VeltraneUI {

class PageContext;

// One activity term on one day: its title and reference line, the term in plain words and its
// regional names, whether the day lists it, the rules that moved it (a card that opens), the notes,
// and two ways to the almanac sources. Shows the entry as given; computes nothing of the almanac.
class YongshiDetailPage : public PageView {
    Q_OBJECT
public:
    YongshiDetailPage(PageContext& context, AlmanacRuleChain::Entry entry, QWidget* parent = nullptr);

    [[nodiscard]] const AlmanacRuleChain::Entry& entry() const noexcept { return m_entry; }
    [[nodiscard]] bool basisExpanded() const noexcept { return m_basisExpanded; }
    void setBasisExpanded(bool expanded);

signals:
    // Either sources button was clicked.
    void sourcesRequested();

private:
    // A sources button is a bordered push button or a flat link-like tool button.
    enum class ButtonFrame { flat, bordered };

    QWidget* buildPlainBlock();
    QWidget* buildVerdictCard();
    QWidget* buildDerivationCard();
    QWidget* buildClosingBlock();
    QAbstractButton* sourcesButton(const QString& text, ButtonFrame frame, const char* name);

    PageContext& m_context;
    const AlmanacRuleChain::Entry m_entry;
    bool m_basisExpanded = false;
    QAbstractButton* m_toggle = nullptr;
    QWidget* m_derivation = nullptr;
};

} // namespace VeltraneUI
