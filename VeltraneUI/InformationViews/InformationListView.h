#pragma once

#include "Kit/RoleLabelView.h"
#include "Kit/ThemedListView.h"

#include <functional>
#include <string_view>

class QPushButton;

namespace VeltraneUI {

// The rows the information pages are made of, on a themed list: a title, paragraphs that wrap and
// can be selected, label-and-value rows, rows that open a page or a web address, and a full text
// that opens in place.
class InformationListView : public ThemedListView {
    Q_OBJECT
public:
    explicit InformationListView(PageContext& context, QWidget* parent = nullptr);

    void addTitle(const QString& text);
    RoleLabelView* addParagraph(const QString& text, DesignTokens::TypeRole role, RoleLabelView::Tone tone,
                                const QString& name);
    // The label left, the value right; `note` (when not empty) wraps below them.
    QWidget* addValueRow(const QString& label, const QString& value, const QString& name, const QString& note = {});
    // A whole-row button: the title, then "chevron.right" (a page) or "arrow.up.right" (a web address).
    QPushButton* addLinkRow(const QString& title, std::string_view symbol, const QString& name,
                            std::function<void()> action);
    // A collapsed "Full text" row that shows `text` below it, in a fixed-width face, when pressed.
    QPushButton* addDisclosure(const QString& title, const QString& text, const QString& name);
};

} // namespace VeltraneUI
