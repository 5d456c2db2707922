#pragma once

#include "Foundation/DesignTokens.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// One shown almanac line, its texts already in the user's language.
struct DisplayItem {
    std::string text{};
    DesignTokens::ContentKind kind = DesignTokens::ContentKind::astronomical;
    // What the user sees on asking where the item comes from; paragraphs separated by "\n\n". None
    // when the item has nothing to explain, which is not the same as an empty explanation.
    std::optional<std::string> provenance{};
    // For an activity item, the spirits and rules (traditional Chinese) that put the word on its list.
    std::vector<std::string> sources{};
    bool isEditorialTranslation = false;   // `text` renders a Chinese almanac word editorially
    bool isUncertainTranslation = false;   // the rendering is uncertain; rows show a "?" badge
    // The traditional word of the vocabulary term the item stands for.
    std::optional<std::string> termKey{};

    // Items of one list with the same text share an identity.
    [[nodiscard]] const std::string& id() const noexcept { return text; }

    friend bool operator==(const DisplayItem&, const DisplayItem&) = default;
};

} // namespace VeltraneUI

template <>
struct std::hash<VeltraneUI::DisplayItem> {
    std::size_t operator()(const VeltraneUI::DisplayItem& item) const noexcept;
};
