#pragma once

#include "Information/LocalDataInventory.h"
#include "InformationViews/InformationPage.h"

#include <string>
#include <vector>

namespace VeltraneUI {

// What is kept on this computer: a row per kind of data, the files with their sizes, and what is
// never collected.
class LocalDataInventoryPage : public InformationPage {
    Q_OBJECT
public:
    LocalDataInventoryPage(PageContext& context, LocalDataInventory::Counts counts,
                           std::vector<LocalDataInventory::StoredFile> files, QWidget* parent = nullptr);

    // The counts and files as they are now; the page is drawn again only when they differ.
    void setContent(const LocalDataInventory::Counts& counts, std::vector<LocalDataInventory::StoredFile> files);
    [[nodiscard]] const std::vector<LocalDataInventory::StoredFile>& files() const noexcept { return m_files; }

    // "Cannot read right now", the count ("12 items"), or "Yes".
    [[nodiscard]] static std::string valueText(const LocalDataInventory::Item& item, Language language);

protected:
    void fill(InformationListView& list) override;

private:
    LocalDataInventory::Counts m_counts;
    std::vector<LocalDataInventory::StoredFile> m_files;
};

} // namespace VeltraneUI
