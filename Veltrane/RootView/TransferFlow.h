#pragma once

#include "Stores/DataTransferService.h"

#include "Foundation/Language.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace VeltraneUI {
class DataExportSheet;
class DataImportSheet;
class PageContext;
} // namespace VeltraneUI

namespace Veltrane {

class RootController;

// Where the export goes and which file is imported: the desktop's file dialogs, or a stand-in.
struct TransferFileChooser {
    struct Question {
        QWidget* parent = nullptr;
        std::string title;
        std::string suggestedName;   // the export's file name; empty when opening
        std::string filterName;      // the name of the "*.json" filter
    };
    // None: the user cancelled.
    std::function<std::optional<std::filesystem::path>(const Question&)> save;
    std::function<std::optional<std::filesystem::path>(const Question&)> open;

    // QFileDialog, JSON files only.
    [[nodiscard]] static TransferFileChooser desktop();
};

// The root view's export and import: shows the two sheets while the state asks for them, exports to
// the place the user picks, reads the chosen file into the service and applies its plan.
class TransferFlow : public QObject {
    Q_OBJECT
public:
    TransferFlow(RootController& root, VeltraneUI::PageContext& context, QWidget& window, QObject* parent = nullptr);
    ~TransferFlow() override;

    [[nodiscard]] DataTransferService& service() noexcept { return m_service; }
    [[nodiscard]] VeltraneUI::DataExportSheet* exportSheet() const noexcept { return m_exportSheet; }
    [[nodiscard]] VeltraneUI::DataImportSheet* importSheet() const noexcept { return m_importSheet; }
    void setFileChooser(TransferFileChooser chooser) { m_chooser = std::move(chooser); }

    // Follows the state: opens or closes the sheets, starts the file choice.
    void render();

signals:
    // An export was written to the path (after the dialog), or could not be.
    void exportFinished(bool written);

private:
    void exportArchive();
    void saveExport(std::string bytes);
    void pickImportFile();
    void applyImport();
    void importApplied(DataTransferService::ImportOutcome outcome);
    void cancelImport();

    RootController& m_root;
    VeltraneUI::PageContext& m_context;
    QWidget& m_window;
    DataTransferService m_service;
    TransferFileChooser m_chooser;
    VeltraneUI::DataExportSheet* m_exportSheet = nullptr;
    VeltraneUI::DataImportSheet* m_importSheet = nullptr;
    bool m_picking = false;
};

} // namespace Veltrane
