#pragma once

#include "DataTransfer/DataArchive.h"
#include "DataTransferViews/TransferSheet.h"

#include <optional>

namespace VeltraneUI {

// Choosing an archive to import, then either why it cannot be imported or what importing it would do
// (added, updated, kept), with the Import button. Nothing is written before Import; the app holds the
// plan and the error and hands each change in through `showState`.
class DataImportSheet : public TransferSheet {
    Q_OBJECT
public:
    enum class Shown { noFile, error, plan };

    DataImportSheet(PageContext& context, std::optional<DataArchive::Plan> plan, std::optional<DataArchive::ImportError> error,
                    Callback onPickFile, Callback onConfirm, Callback onCancel, QWidget* parent = nullptr);

    // The service's current plan and error; an error wins over a plan.
    void showState(std::optional<DataArchive::Plan> plan, std::optional<DataArchive::ImportError> error);
    [[nodiscard]] Shown shown() const noexcept;
    // While the import's writes are under way: Import, the list and Cancel take nothing.
    void setImporting(bool importing);
    [[nodiscard]] bool isImporting() const noexcept { return m_importing; }

private:
    void render();

    PageContext& m_context;
    std::optional<DataArchive::Plan> m_plan;
    std::optional<DataArchive::ImportError> m_error;
    Callback m_onPickFile;
    Callback m_onConfirm;
    bool m_importing = false;
};

} // namespace VeltraneUI
