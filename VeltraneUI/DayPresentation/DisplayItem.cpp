#include "DayPresentation/DisplayItem.h"

#include "Foundation/HashFeed.h"

std::size_t std::hash<VeltraneUI::DisplayItem>::operator()(const VeltraneUI::DisplayItem& item) const noexcept
{
    VeltraneUI::HashFeed feed;
    feed << std::string_view(item.text) << VeltraneUI::DesignTokens::rawValue(item.kind) << item.provenance
         << item.sources << item.isEditorialTranslation << item.isUncertainTranslation << item.termKey;
    return feed.value();
}
