#pragma once

#include "DayPresentation/DisplayItem.h"
#include "Kit/ThemedSheet.h"

class QPushButton;
class QVBoxLayout;

namespace VeltraneUI {

// Where an almanac item comes from: its text as a heading, the spirits and rules it was derived from,
// its provenance text and the translation notes. Window-modal over its parent; "Done" closes it.
class ProvenanceSheet : public ThemedSheet {
    Q_OBJECT
public:
    ProvenanceSheet(PageContext& context, DisplayItem item, QWidget* parent = nullptr);

    [[nodiscard]] const DisplayItem& item() const noexcept { return m_item; }

    // A scrolling sheet body with the "Done" button above it ("done"); `body` is where content goes.
    // Shared with the note on sources.
    static QVBoxLayout* scaffold(ThemedSheet& sheet, PageContext& context, const QString& title);

private:
    const DisplayItem m_item;
};

// The note on the data: how dates, terms and sky values are computed and checked, and what the almanac
// texts are. Window-modal over its parent; "Done" closes it.
class SourceNoteSheet : public ThemedSheet {
    Q_OBJECT
public:
    explicit SourceNoteSheet(PageContext& context, QWidget* parent = nullptr);
};

} // namespace VeltraneUI
