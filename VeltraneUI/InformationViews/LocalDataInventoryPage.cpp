#include "InformationViews/LocalDataInventoryPage.h"

#include "DataTransfer/DataTransferCopy.h"
#include "Information/PrivacyCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

namespace VeltraneUI {

LocalDataInventoryPage::LocalDataInventoryPage(PageContext& context, LocalDataInventory::Counts counts,
                                               std::vector<LocalDataInventory::StoredFile> files, QWidget* parent)
    : InformationPage(context, parent), m_counts(counts), m_files(std::move(files))
{
    setObjectName("localDataInventoryPage");
    context.follow(this, [this] { rebuild(); });
}

void LocalDataInventoryPage::setContent(const LocalDataInventory::Counts& counts, std::vector<LocalDataInventory::StoredFile> files)
{
    if (counts == m_counts && files == m_files)
        return;
    m_counts = counts;
    m_files = std::move(files);
    rebuild();
}

std::string LocalDataInventoryPage::valueText(const LocalDataInventory::Item& item, Language language)
{
    if (item.isUnavailable)
        return std::string(PrivacyCopy::unreadable(language));
    if (item.count)
        return DataTransferCopy::itemCountText(*item.count, language);
    return std::string(PrivacyCopy::present(language));
}

void LocalDataInventoryPage::fill(InformationListView& list)
{
    const Language language = context().language();
    list.addTitle(qText(PrivacyCopy::inventoryTitle(language)));
    list.addSection(qText(PrivacyCopy::storedHeader(language)));
    for (const LocalDataInventory::Item& item : LocalDataInventory::items(m_counts)) {
        list.addValueRow(qText(PrivacyCopy::kindTitle(item.kind, language)), qText(valueText(item, language)),
                         QString::fromLatin1(rawValue(item.kind)),
                         item.isPersisted ? QString() : qText(PrivacyCopy::kindNote(item.kind, language)));
    }
    list.addSection(qText(PrivacyCopy::filesHeader(language)));
    for (const LocalDataInventory::StoredFile& file : m_files) {
        using State = LocalDataInventory::StoredFile::State;
        const QString value = file.state == State::absent       ? qText(PrivacyCopy::fileAbsent(language))
                              : file.state == State::unreadable ? qText(PrivacyCopy::fileUnreadable(language))
                                                                : qText(PrivacyCopy::byteSizeText(file.bytes));
        list.addValueRow(QString::fromStdString(file.name), value, QStringLiteral("file:") + QString::fromStdString(file.name),
                         QString::fromStdString(file.path.parent_path().string()));
    }
    list.addSection(qText(PrivacyCopy::neverStoredHeader(language)));
    for (const LocalDataInventory::Excluded excluded : CalendarCore::allCases<LocalDataInventory::Excluded>) {
        list.addValueRow(QStringLiteral("✕  ") + qText(PrivacyCopy::excludedTitle(excluded, language)), {},
                         QString::fromLatin1(rawValue(excluded)));
    }
}

} // namespace VeltraneUI
