#include "Kit/VeltraneFont.h"

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

// The Noto CJK region suffix whose glyph forms the language reads: Taiwan and Hong Kong forms for the
// two Traditional Chinese languages, mainland forms for Simplified. English shows almanac words in
// traditional characters, so it takes the Taiwan forms.
QString cjkRegion(Language language)
{
    switch (language) {
    case Language::zhHant: return QStringLiteral("TC");
    case Language::zhHK: return QStringLiteral("HK");
    case Language::zhHans: return QStringLiteral("SC");
    case Language::en: return QStringLiteral("TC");
    case Language::ja: return QStringLiteral("JP");
    case Language::ko: return QStringLiteral("KR");
    }
    return QStringLiteral("TC");
}

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::regular: return QFont::Normal;
    case FontWeight::medium: return QFont::Medium;
    case FontWeight::semibold: return QFont::DemiBold;
    case FontWeight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}

QFont styledFont(TextStyle style, FontDesign design, DynamicTypeSize typeSize, Language language, Digits digits)
{
    QFont font;
    font.setFamilies(fontFamilies(design, language, digits));
    font.setStyleHint(design == FontDesign::serif ? QFont::Serif : design == FontDesign::monospaced ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(metrics(style).pointSize * scaleFactor(typeSize)))));
    font.setWeight(qtWeight(metrics(style).weight));
    return font;
}

} // namespace

QStringList fontFamilies(FontDesign design, Language language, Digits digits)
{
    const QString region = cjkRegion(language);
    // The CJK faces draw curly quotes and apostrophes full-width, so English text takes Latin faces
    // first and the CJK face behind them draws the almanac's characters. The sans face is GNOME's
    // interface face, whose strokes stay dark at the smallest sizes; Noto Sans fills in what it lacks.
    const bool latinFirst = language == Language::en;
    switch (design) {
    case FontDesign::serif:
        if (latinFirst)
            return {QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK ") + region};
        return {QStringLiteral("Noto Serif CJK ") + region, QStringLiteral("DejaVu Serif")};
    case FontDesign::monospaced:
        // Codes and keys, whose columns the CJK face's half-width Latin keeps.
        return {QStringLiteral("Noto Sans Mono CJK ") + region, QStringLiteral("DejaVu Sans Mono")};
    case FontDesign::standard:
    case FontDesign::rounded:
        break;
    }
    // Qt 6.4 cannot switch on the tabular-figures feature, so these roles take their digits from a
    // face whose default figures are tabular, ahead of the CJK face whose digits are not.
    if (digits == Digits::tabular)
        return {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK ") + region};
    if (latinFirst)
        return {QStringLiteral("Cantarell"), QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Noto Sans CJK ") + region};
    return {QStringLiteral("Noto Sans CJK ") + region, QStringLiteral("DejaVu Sans")};
}

QFont textStyleFont(TextStyle style, FontDesign design, DynamicTypeSize typeSize, Language language)
{
    return styledFont(style, design, typeSize, language, Digits::proportional);
}

QFont veltraneFont(DesignTokens::TypeRole role, FontDesign design, DynamicTypeSize typeSize, Language language)
{
    const DesignTokens::TypeRoleStyle& roleStyle = DesignTokens::style(role);
    const Digits digits = roleStyle.monospacedDigits ? Digits::tabular : Digits::proportional;
    QFont font = styledFont(roleStyle.textStyle, design, typeSize, language, digits);
    font.setWeight(qtWeight(DesignTokens::weight(role)));
    return font;
}

} // namespace VeltraneUI
