#include "DataTransferViews/DataImportSheet.h"

#include "DataTransfer/DataTransferCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"

#include <QPushButton>

namespace VeltraneUI {

DataImportSheet::DataImportSheet(PageContext& context, std::optional<DataArchive::Plan> plan,
                                 std::optional<DataArchive::ImportError> error, Callback onPickFile, Callback onConfirm,
                                 Callback onCancel, QWidget* parent)
    : TransferSheet(context, std::move(onCancel), parent), m_context(context), m_plan(std::move(plan)), m_error(error),
      m_onPickFile(std::move(onPickFile)), m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("dataImportSheet"));
    context.follow(this, [this] { render(); });
}

void DataImportSheet::showState(std::optional<DataArchive::Plan> plan, std::optional<DataArchive::ImportError> error)
{
    if (m_plan == plan && m_error == error)
        return;
    m_plan = std::move(plan);
    m_error = error;
    render();
}

DataImportSheet::Shown DataImportSheet::shown() const noexcept
{
    if (m_error)
        return Shown::error;
    return m_plan ? Shown::plan : Shown::noFile;
}

void DataImportSheet::setImporting(bool importing)
{
    m_importing = importing;
    showSaving(importing, {static_cast<QWidget*>(cancelButton()), static_cast<QWidget*>(list())});
}

void DataImportSheet::render()
{
    const Language language = m_context.language();
    const auto pick = [this] {
        if (m_onPickFile)
            m_onPickFile();
    };
    startList(qText(DataTransferCopy::importTitle(language)), qText(DataTransferCopy::cancelButton(language)));
    addSection({});
    addParagraph(qText(DataTransferCopy::importIntro(language)), TextStyle::callout, "intro");
    switch (shown()) {
    case Shown::error:
        addSection({});
        addParagraph(qText(DataTransferCopy::message(*m_error, language)), TextStyle::callout, "errorMessage");
        addButton(qText(DataTransferCopy::chooseAnotherFile(language)), false, "chooseAnotherFile", pick);
        break;
    case Shown::plan:
        addSection(qText(DataTransferCopy::planHeader(language)));
        for (const auto& [disposition, name] : {std::pair{DataArchive::Disposition::created, "created"},
                                                std::pair{DataArchive::Disposition::updated, "updated"},
                                                std::pair{DataArchive::Disposition::skippedOlder, "skippedOlder"}})
            addValueRow(qText(DataTransferCopy::label(disposition, language)),
                        qText(DataTransferCopy::itemCountText(m_plan->count(disposition), language)), name);
        addSection({});
        addParagraph(qText(DataTransferCopy::note(language)), TextStyle::footnote, "note", true);
        addButton(qText(DataTransferCopy::importButton(language)), true, "import", [this] {
            if (m_onConfirm)
                m_onConfirm();
        });
        break;
    case Shown::noFile:
        addSection({});
        addButton(qText(DataTransferCopy::chooseFile(language)), true, "chooseFile", pick);
        break;
    }
    if (m_importing)
        showSaving(true, {static_cast<QWidget*>(cancelButton()), static_cast<QWidget*>(list())});
}

} // namespace VeltraneUI
