#include "DataTransferViews/DataExportSheet.h"

#include "DataTransfer/DataTransferCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

namespace VeltraneUI {

DataExportSheet::DataExportSheet(PageContext& context, std::int64_t eventCount, std::int64_t reminderCount,
                                 Callback onExport, Callback onCancel, QWidget* parent)
    : TransferSheet(context, std::move(onCancel), parent), m_context(context), m_eventCount(eventCount),
      m_reminderCount(reminderCount), m_onExport(std::move(onExport))
{
    setObjectName(QStringLiteral("dataExportSheet"));
    context.follow(this, [this] { render(); });
}

std::string DataExportSheet::itemCountText(std::int64_t count, Language language)
{
    return DataTransferCopy::itemCountText(count, language);
}

void DataExportSheet::render()
{
    const Language language = m_context.language();
    startList(qText(DataTransferCopy::exportTitle(language)), qText(DataTransferCopy::cancelButton(language)));
    addSection({});
    addParagraph(qText(DataTransferCopy::exportIntro(language)), TextStyle::callout, "intro");
    addSection(qText(DataTransferCopy::includedHeader(language)));
    addValueRow(qText(DataTransferCopy::eventsLabel(language)), qText(itemCountText(m_eventCount, language)), "eventCount");
    addValueRow(qText(DataTransferCopy::remindersLabel(language)), qText(itemCountText(m_reminderCount, language)),
                "reminderCount");
    addSection(qText(DataTransferCopy::excludedHeader(language)));
    addParagraph(qText(DataTransferCopy::excludedSystemEvents(language)), TextStyle::callout, "excludedSystemEvents");
    addParagraph(qText(DataTransferCopy::excludedPreferences(language)), TextStyle::callout, "excludedPreferences");
    addSection({});
    addButton(qText(DataTransferCopy::exportButton(language)), true, "export", [this] {
        if (m_onExport)
            m_onExport();
    });
}

} // namespace VeltraneUI
