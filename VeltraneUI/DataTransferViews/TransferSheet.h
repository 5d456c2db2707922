#pragma once

#include "Foundation/TextStyle.h"
#include "Kit/ThemedSheet.h"

#include <functional>

class QLabel;
class QPushButton;

namespace VeltraneUI {

class ThemedListView;

// The frame the export and import sheets share: a bar with the Cancel button and the title above a
// themed list of sections. A passive view: each button calls its callback and nothing else; Escape
// and closing the window count as Cancel, and the sheet never closes itself.
class TransferSheet : public ThemedSheet {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    [[nodiscard]] QPushButton* cancelButton() const noexcept { return m_cancel; }
    [[nodiscard]] ThemedListView* list() const noexcept { return m_list; }

    void reject() override;

protected:
    TransferSheet(PageContext& context, Callback onCancel, QWidget* parent);

    // Starts the list afresh under the title and Cancel texts.
    void startList(const QString& title, const QString& cancel);
    void addSection(const QString& header);
    // A paragraph in `style`, wrapped, as tall as its lines need.
    QLabel* addParagraph(const QString& text, TextStyle style, const char* name, bool secondary = false);
    // Label on the leading side, value on the trailing side in digits of one width.
    void addValueRow(const QString& label, const QString& value, const char* name);
    // A button centred across the row; prominent: filled with the accent.
    QPushButton* addButton(const QString& text, bool prominent, const char* name, Callback action);

private:
    void paintButtons();

    PageContext& m_context;
    Callback m_onCancel;
    QLabel* const m_title;
    QPushButton* const m_cancel;
    ThemedListView* m_list = nullptr;
};

} // namespace VeltraneUI
