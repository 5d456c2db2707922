#include "Settings/ThemeGallery.h"

#include "Foundation/LocalizedText.h"

#include <array>

namespace VeltraneUI {

namespace {

struct GalleryName {
    std::string_view key;
    LocalizedText name;
};

constexpr LocalizedText galleryInkwash{"紙墨", {}, "纸墨", "Ink & Paper", "紙と墨", "종이와 먹"};
constexpr LocalizedText galleryAlmanac{"傳統黃曆", {}, "传统黄历", "Traditional Almanac", "伝統の暦", "전통 책력"};
constexpr LocalizedText galleryNightflight{"夜航", {}, "夜航", "Night Flight", "夜間飛行", "야간 비행"};

constexpr std::array<GalleryName, 4> themeNames{{
    {"system", {"系統（跟隨）", {}, "系统（跟随）", "System", "システム（自動）", "시스템(자동)"}},
    {"inkwash", galleryInkwash},
    {"almanac", galleryAlmanac},
    {"nightflight", galleryNightflight},
}};
constexpr std::array<GalleryName, 4> iconNames{{
    {"default", {"預設", {}, "默认", "Default", "デフォルト", "기본"}},
    {"inkwash", galleryInkwash},
    {"almanac", galleryAlmanac},
    {"nightflight", galleryNightflight},
}};

std::string_view nameIn(const std::array<GalleryName, 4>& table, std::string_view key, Language language) noexcept
{
    for (const GalleryName& entry : table)
        if (entry.key == key)
            return entry.name(language);
    return key;
}

} // namespace

namespace ThemeGallery {

std::vector<Item> themeItems(Language language)
{
    std::vector<Item> items;
    for (const DesignTokens::ThemePalette& palette : DesignTokens::allThemes)
        items.push_back({std::string(palette.key), std::string(themeName(palette.key, language)), palette.ink,
                         palette.paper, palette.accent});
    return items;
}

std::vector<Item> iconItems(Language language)
{
    std::vector<Item> items;
    for (const DesignTokens::ThemePalette& palette : DesignTokens::allThemes) {
        const std::string_view key = palette.key == DesignTokens::themeSystem.key ? AppIconCatalog::defaultKey : palette.key;
        items.push_back({std::string(key), std::string(iconName(key, language)), palette.ink, palette.paper, palette.accent});
    }
    return items;
}

std::string_view themeName(std::string_view key, Language language) noexcept { return nameIn(themeNames, key, language); }
std::string_view iconName(std::string_view key, Language language) noexcept { return nameIn(iconNames, key, language); }

std::string_view title(Kind kind, Language language) noexcept
{
    return kind == Kind::themes
               ? LocalizedText{"主題與配色", {}, "主题与配色", "Themes", "テーマと配色", "테마와 색상"}(language)
               : LocalizedText{"App 圖示", {}, "App 图标", "App icon", "アプリアイコン", "앱 아이콘"}(language);
}

std::string_view inUse(Language language) noexcept
{
    return LocalizedText{"已啟用", {}, "已启用", "In use", "使用中", "사용 중"}(language);
}

std::string_view available(Language language) noexcept
{
    return LocalizedText{"可選用", {}, "可选用", "Available", "選択可能", "선택 가능"}(language);
}

std::string accessibleLabel(const Item& item, bool inUseNow, Language language)
{
    return item.name + "，" + std::string(inUseNow ? inUse(language) : available(language));
}

int columns(int width) noexcept
{
    constexpr int minimum = 120;
    constexpr int gap = 12;
    return width < minimum ? 1 : (width + gap) / (minimum + gap);
}

} // namespace ThemeGallery

namespace AppIconCatalog {

std::optional<std::string_view> resolved(std::string_view key) noexcept
{
    if (key == "inkwash")
        return "AppIcon-Inkwash";
    if (key == "almanac")
        return "AppIcon-Almanac";
    if (key == "nightflight")
        return "AppIcon-Nightflight";
    return std::nullopt;
}

bool needsChange(std::optional<std::string_view> current, std::optional<std::string_view> target) noexcept
{
    return current != target;
}

} // namespace AppIconCatalog

} // namespace VeltraneUI
