#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/FontWeight.h"
#include "Foundation/SrgbColor.h"
#include "Foundation/TextStyle.h"

#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/HashCombine.h>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace VeltraneUI {

class DynamicColor;

// The fixed visual vocabulary: colour pairs, accent families, palettes, semantic colours, type roles
// and metrics. Every token is a constant.
namespace DesignTokens {

// A light and a dark sRGB colour, each "#RRGGBB" or "#RRGGBBAA" (alpha last). The strings are views:
// they must outlive the pair (the tokens are literals).
struct ColorPair {
    std::string_view light;
    std::string_view dark;

    friend constexpr bool operator==(const ColorPair&, const ColorPair&) = default;

    // The string of the pair that the appearance draws with.
    [[nodiscard]] constexpr std::string_view hex(Appearance appearance) const noexcept
    {
        return appearance == Appearance::dark ? dark : light;
    }

    // The concrete colour in an appearance. A malformed string gives black: opaque, or fully
    // transparent when its digit text has exactly eight characters. Never fails.
    [[nodiscard]] SrgbColor resolved(Appearance appearance) const noexcept;

    // A colour that follows the appearance in force each time it is drawn.
    [[nodiscard]] DynamicColor dynamicColor() const noexcept;
};
static_assert(std::is_trivially_copyable_v<ColorPair>);

// Parses a token colour: an optional leading "#", then hexadecimal digits read as one unsigned 64-bit
// number; exactly eight digit characters carry alpha in the low byte (not the high byte, as Qt would
// read them). Empty, non-hexadecimal or overlong text gives the value 0.
[[nodiscard]] SrgbColor colorFromHex(std::string_view text) noexcept;

// The accent family of the interface.
enum class Region { intl, cn };

[[nodiscard]] constexpr std::string_view rawValue(Region region) noexcept
{
    return region == Region::cn ? "cn" : "intl";
}

struct ThemePalette {
    std::string_view key;               // "system", "inkwash", "almanac" or "nightflight"
    ColorPair ink;                      // text
    ColorPair paper;                    // page
    std::optional<ColorPair> surface;   // cards and grouped backgrounds
    ColorPair accent;

    friend constexpr bool operator==(const ThemePalette&, const ThemePalette&) = default;
};
static_assert(std::is_trivially_copyable_v<ThemePalette>);

struct SemanticColor {
    ColorPair colors;
    std::string_view label;   // the text that must accompany the colour
    bool requiresTextLabel = true;

    friend constexpr bool operator==(const SemanticColor&, const SemanticColor&) = default;
};

enum class ContentKind {
    astronomical,   // facts computed from the sky and the calendar
    interpretive,   // the traditional almanac's judgements
};

[[nodiscard]] constexpr std::string_view rawValue(ContentKind kind) noexcept
{
    return kind == ContentKind::interpretive ? "interpretive" : "astronomical";
}

// The system background colour name of a section of the kind.
[[nodiscard]] constexpr std::string_view container(ContentKind kind) noexcept
{
    return kind == ContentKind::interpretive ? "secondarySystemBackground" : "systemBackground";
}

// The section's edge decoration.
[[nodiscard]] constexpr std::string_view decoration(ContentKind kind) noexcept
{
    return kind == ContentKind::interpretive ? "leadingRule 2pt accent-30%" : "none";
}

// Whether each item of the kind offers a control that shows where it comes from.
[[nodiscard]] constexpr bool needsProvenanceAffordance(ContentKind kind) noexcept
{
    return kind == ContentKind::interpretive;
}

enum class TypeRole {
    dayNumberLarge,
    heroTitle,
    screenTitle,
    sectionTitle,
    groupLabel,
    body,
    link,
    lunarDate,
    cellPrimary,
    cellSecondary,
    cellTag,
    almanacTerm,
    meta,
    disclaimer,
    badge,
};

[[nodiscard]] constexpr std::string_view rawValue(TypeRole role) noexcept
{
    switch (role) {
    case TypeRole::dayNumberLarge: return "dayNumberLarge";
    case TypeRole::heroTitle: return "heroTitle";
    case TypeRole::screenTitle: return "screenTitle";
    case TypeRole::sectionTitle: return "sectionTitle";
    case TypeRole::groupLabel: return "groupLabel";
    case TypeRole::body: return "body";
    case TypeRole::link: return "link";
    case TypeRole::lunarDate: return "lunarDate";
    case TypeRole::cellPrimary: return "cellPrimary";
    case TypeRole::cellSecondary: return "cellSecondary";
    case TypeRole::cellTag: return "cellTag";
    case TypeRole::almanacTerm: return "almanacTerm";
    case TypeRole::meta: return "meta";
    case TypeRole::disclaimer: return "disclaimer";
    case TypeRole::badge: return "badge";
    }
    return "body";
}

// How a type role is set: the text style, then the weight when one is given, then monospaced digits.
struct TypeRoleStyle {
    TypeRole role;
    TextStyle textStyle;
    std::optional<FontWeight> weight;   // none: the text style's own weight
    bool monospacedDigits;
};

// Rows in declaration order of TypeRole.
inline constexpr std::array<TypeRoleStyle, 15> typeRoleStyles{{
    {TypeRole::dayNumberLarge, TextStyle::largeTitle,  FontWeight::bold,     true},
    {TypeRole::heroTitle,      TextStyle::title,       FontWeight::semibold, false},
    {TypeRole::screenTitle,    TextStyle::title2,      FontWeight::semibold, false},
    {TypeRole::sectionTitle,   TextStyle::headline,    std::nullopt,         false},
    {TypeRole::groupLabel,     TextStyle::subheadline, FontWeight::semibold, false},
    {TypeRole::body,           TextStyle::body,        std::nullopt,         false},
    {TypeRole::link,           TextStyle::callout,     std::nullopt,         false},
    {TypeRole::lunarDate,      TextStyle::subheadline, FontWeight::medium,   false},
    {TypeRole::cellPrimary,    TextStyle::title3,      FontWeight::medium,   true},
    {TypeRole::cellSecondary,  TextStyle::caption,     std::nullopt,         false},
    {TypeRole::cellTag,        TextStyle::caption,     FontWeight::semibold, false},
    {TypeRole::almanacTerm,    TextStyle::callout,     std::nullopt,         false},
    {TypeRole::meta,           TextStyle::footnote,    std::nullopt,         false},
    {TypeRole::disclaimer,     TextStyle::caption,     std::nullopt,         false},
    {TypeRole::badge,          TextStyle::caption,     FontWeight::semibold, false},
}};

[[nodiscard]] constexpr const TypeRoleStyle& style(TypeRole role) noexcept
{
    return typeRoleStyles[static_cast<std::size_t>(role)];
}

// The weight a role is set in: its own, else its text style's.
[[nodiscard]] constexpr FontWeight weight(TypeRole role) noexcept
{
    return style(role).weight.value_or(metrics(style(role).textStyle).weight);
}

// Accent families.
inline constexpr ColorPair accentIntlText{"#0B5BB5", "#6FB3F2"};
inline constexpr ColorPair accentIntlFill{"#0B5BB5", "#6FB3F2"};
inline constexpr ColorPair accentIntlOnFill{"#FFFFFF", "#000000"};
inline constexpr ColorPair accentCnText{"#A82A22", "#EE8B82"};
inline constexpr ColorPair accentCnFill{"#A82A22", "#EE8B82"};
inline constexpr ColorPair accentCnOnFill{"#FFFFFF", "#000000"};

[[nodiscard]] constexpr ColorPair accentFill(Region region) noexcept
{
    return region == Region::cn ? accentCnFill : accentIntlFill;
}

// The same pair as the fill: text and fill share one colour in both families.
[[nodiscard]] constexpr ColorPair accentText(Region region) noexcept
{
    return accentFill(region);
}

// Palettes. The system palette's own accent is record data only; the theme draws the system
// palette's accent from the accent family.
inline constexpr ThemePalette themeSystem{
    .key = "system",
    .ink = {"#000000", "#FFFFFF"},
    .paper = {"#FFFFFF", "#000000"},
    .surface = std::nullopt,
    .accent = {"#A82A22", "#F0857D"},
};
inline constexpr ThemePalette themeInkwash{
    .key = "inkwash",
    .ink = {"#1C1917", "#E7E5E4"},
    .paper = {"#FAF7F2", "#1C1917"},
    .surface = ColorPair{"#F2EDE4", "#2A2624"},
    .accent = {"#8C5A3C", "#D9A889"},
};
inline constexpr ThemePalette themeAlmanac{
    .key = "almanac",
    .ink = {"#2B1D0E", "#F5E6C8"},
    .paper = {"#FBF0D9", "#241A0C"},
    .surface = ColorPair{"#F4E4C4", "#332715"},
    .accent = {"#B3261E", "#F2938C"},
};
inline constexpr ThemePalette themeNightflight{
    .key = "nightflight",
    .ink = {"#0F172A", "#E2E8F0"},
    .paper = {"#F1F5F9", "#0B1220"},
    .surface = ColorPair{"#E3EAF2", "#131C2E"},
    .accent = {"#0E6E7A", "#5FD3E0"},
};

// Also the search order of the palette lookup by key.
inline constexpr std::array<ThemePalette, 4> allThemes{themeSystem, themeInkwash, themeAlmanac, themeNightflight};

// Semantic colours, each with the text that must accompany it.
inline constexpr SemanticColor semanticAuspicious{{"#1E6B3A", "#5FC98A"}, "吉", true};
inline constexpr SemanticColor semanticInauspicious{{"#9E2B25", "#EE8B82"}, "凶", true};
inline constexpr SemanticColor semanticMakeupworkday{{"#8A5A00", "#E0A94A"}, "補班 / 调休上班", true};
inline constexpr SemanticColor semanticError{{"#9E2B25", "#EE8B82"}, "錯誤 / 错误", true};

// Secondary text, in place of the platform's secondary label colour (too faint on light paper).
inline constexpr ColorPair labelSecondary{"#3C3C43BF", "#EBEBF599"};

// One entry of a metric table: lengths in points, opacities and scales as factors, durations in seconds.
struct Metric {
    std::string_view key;
    double value;
};

inline constexpr std::array<Metric, 9> spacing{{
    {"xs", 4},
    {"sm", 8},
    {"md", 12},
    {"lg", 16},
    {"xl", 24},
    {"xxl", 32},
    {"screenMargin", 16},
    {"cardPadding", 12},
    {"listRowVertical", 11},
}};

inline constexpr std::array<Metric, 5> radius{{
    {"sm", 6},
    {"md", 10},
    {"lg", 14},
    {"card", 12},
    {"sheet", 20},
}};

inline constexpr std::array<Metric, 12> monthGrid{{
    {"cellHeight", 64},          // height of a day cell
    {"cellHeightCompact", 48},   // height of a day cell in the compact layout
    {"ring", 38},                // diameter of the ring around a day number
    {"ringStroke", 2.5},         // line width of that ring
    {"selectedTint", 0.14},      // accent opacity behind the selected day
    {"tagTint", 0.12},           // accent opacity behind a cell tag
    {"weekendTint", 0.05},       // accent opacity on weekend days
    {"separator", 0.5},          // line width of the grid separators
    {"separatorOpacity", 0.25},  // opacity of the separators
    {"eventDot", 5},             // diameter of an event dot
    {"pulseScale", 1.18},        // largest scale of the pulse animation
    {"pulseSeconds", 0.6},       // duration of the pulse animation, seconds
}};

// The value under `key`, or `fallback` when the table lacks it.
[[nodiscard]] constexpr double metric(std::span<const Metric> table, std::string_view key, double fallback) noexcept
{
    for (const Metric& entry : table) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return fallback;
}

// The smallest height and width of a clickable element, points.
inline constexpr double minimumHitTarget = 44;

// The practices the visual design rules out; exported as the tokens' statement of rules, never read.
inline constexpr std::array<std::string_view, 7> forbidden{
    "硬编码 pt 字号（会破坏 Dynamic Type）",
    "硬编码中性色（应使用 Apple 语义色）",
    "仅用颜色区分状态（§22：颜色不得作为唯一指示器）",
    "md: / 任意变体的 slate 类色值（不走主题）",
    "为 accent 之外的元素引入第二组品牌色",
    "直接使用 Apple 浅色 secondaryLabel 承载正文（实测 3.44:1，不达 AA）",
    "用 tertiaryLabel 承载相邻月日期、展开箭头等有信息或可交互的元素（实测 1.73–2.25，远低于阈值）",
};

// Implementation

[[nodiscard]] constexpr bool keysAreDistinct(std::span<const Metric> table) noexcept
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].key == table[j].key) {
                return false;
            }
        }
    }
    return true;
}
static_assert(keysAreDistinct(spacing));
static_assert(keysAreDistinct(radius));
static_assert(keysAreDistinct(monthGrid));
static_assert(metric(spacing, "screenMargin", 0) == 16);
static_assert(allThemes[0].key == "system" && allThemes[3].key == "nightflight");

[[nodiscard]] constexpr bool typeRoleRowsInOrder() noexcept
{
    for (std::size_t i = 0; i < typeRoleStyles.size(); ++i) {
        if (static_cast<std::size_t>(typeRoleStyles[i].role) != i) {
            return false;
        }
    }
    return true;
}
static_assert(typeRoleRowsInOrder(), "typeRoleStyles rows follow the TypeRole declaration order");

} // namespace DesignTokens

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::DesignTokens::Region>
    : RawValueBeside<VeltraneUI::DesignTokens::Region, std::string_view> {
    using E = VeltraneUI::DesignTokens::Region;
    static constexpr std::array allCases{E::intl, E::cn};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::DesignTokens::ContentKind>
    : RawValueBeside<VeltraneUI::DesignTokens::ContentKind, std::string_view> {
    using E = VeltraneUI::DesignTokens::ContentKind;
    static constexpr std::array allCases{E::astronomical, E::interpretive};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::DesignTokens::TypeRole>
    : RawValueBeside<VeltraneUI::DesignTokens::TypeRole, std::string_view> {
    using R = VeltraneUI::DesignTokens::TypeRole;
    static constexpr std::array allCases{
        R::dayNumberLarge, R::heroTitle, R::screenTitle, R::sectionTitle, R::groupLabel,
        R::body,           R::link,      R::lunarDate,   R::cellPrimary,  R::cellSecondary,
        R::cellTag,        R::almanacTerm, R::meta,      R::disclaimer,   R::badge,
    };
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::DesignTokens::Region>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::DesignTokens::TypeRole>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::DesignTokens::ContentKind>());

template <>
struct std::hash<VeltraneUI::DesignTokens::ColorPair> {
    std::size_t operator()(const VeltraneUI::DesignTokens::ColorPair& pair) const noexcept
    {
        std::size_t seed = std::hash<std::string_view>{}(pair.light);
        CalendarCore::hashCombine(seed, std::hash<std::string_view>{}(pair.dark));
        return seed;
    }
};

// ColorPair::dynamicColor returns one; included last because it builds on the pair.
#include "Foundation/DynamicColor.h"
