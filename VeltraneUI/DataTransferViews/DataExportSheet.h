#pragma once

#include "DataTransferViews/TransferSheet.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>

namespace VeltraneUI {

// What an export will hold: the intro, the counts of the user's own events and of the reminders, what
// is left out, and the Export button. Shows its arguments only; the app does the export and closes it.
class DataExportSheet : public TransferSheet {
    Q_OBJECT
public:
    DataExportSheet(PageContext& context, std::int64_t eventCount, std::int64_t reminderCount, Callback onExport,
                    Callback onCancel, QWidget* parent = nullptr);

    // The count text both sheets show ("3 items", "3 條", ...).
    [[nodiscard]] static std::string itemCountText(std::int64_t count, Language language);

private:
    void render();

    PageContext& m_context;
    const std::int64_t m_eventCount;
    const std::int64_t m_reminderCount;
    Callback m_onExport;
};

} // namespace VeltraneUI
