/*
 * Turns theme tokens into Qt colours and builds the QPalette a page draws with. A page either
 * keeps the desktop's palette or gets a new one filled from ink, paper, surface and row colours;
 * accent roles are then laid over it, and last the muted texts are moved until they read well. The
 * contrast helpers stack up: luminance feeds contrast, contrast feeds legible, and legible feeds
 * readableText, which takes its backgrounds from the palette, so those must be set first. No state
 * is kept between calls.
 */
#include "Kit/ThemeColors.h"

#include <algorithm>
#include <cmath>

namespace VeltraneUI::ThemeColors {

namespace {

// Blends channel by channel and ignores both alphas, so the result is opaque. A share of 1 gives
// `top`, 0 gives `bottom`; black over white at 0.25 gives 0.75 in each channel.
QColor mixed(const QColor& top, const QColor& bottom, double topShare)
{
    const auto mix = [topShare](double a, double b) { return a * topShare + b * (1 - topShare); };
    return QColor::fromRgbF(static_cast<float>(mix(top.redF(), bottom.redF())), static_cast<float>(mix(top.greenF(), bottom.greenF())),
                            static_cast<float>(mix(top.blueF(), bottom.blueF())));
}

// Shades between the text and the page for frames, separators and bevels.
void setShades(QPalette& palette, const QColor& ink, const QColor& paper)
{
    // The shares run from page towards text, not from light to dark: black ink on white paper
    // makes Light 0.96 grey and Shadow 0.30, while on a dark page Shadow is the brightest of the
    // five.
    palette.setColor(QPalette::Light, mixed(ink, paper, 0.04));
    palette.setColor(QPalette::Midlight, mixed(ink, paper, 0.10));
    palette.setColor(QPalette::Mid, mixed(ink, paper, 0.25));
    palette.setColor(QPalette::Dark, mixed(ink, paper, 0.45));
    palette.setColor(QPalette::Shadow, mixed(ink, paper, 0.70));
}

// A palette built from a page, a surface and a text colour, for every colour group.
QPalette builtPalette(const QColor& ink, const QColor& paper, const QColor& surface, const QColor& row, const QColor& secondary)
{
    QPalette palette;
    palette.setColor(QPalette::Window, paper);
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Base, row);
    palette.setColor(QPalette::AlternateBase, surface);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::ButtonText, ink);
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, ink);
    palette.setColor(QPalette::PlaceholderText, secondary);
    setShades(palette, ink, paper);
    // setColor without a group writes all three groups, so the disabled texts must be set after
    // the calls above or they would be overwritten.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, secondary);
    }
    return palette;
}

} // namespace

QColor toQColor(const SrgbColor& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green), static_cast<float>(color.blue),
                            static_cast<float>(color.alpha));
}

QColor resolve(const DynamicColor& color, Appearance appearance, const QPalette& desktop)
{
    if (const auto resolved = color.resolved(appearance)) {
        return toQColor(*resolved);
    }
    // A colour with no value of its own for the appearance falls back to the desktop's Base.
    return desktop.color(QPalette::Active, QPalette::Base);
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

namespace {

double luminance(const QColor& color)
{
    // Undoes the sRGB curve, which is linear near black and a power above it; the weights below
    // sum to 1, so white gives 1 and black 0. Alpha plays no part.
    const auto channel = [](float value) {
        return value <= 0.03928F ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background with the lowest contrast decides. Mid grey (0.5) on white at 4.5 starts near
// 3.98, reaches about 4.35 after one step towards black and 4.76 after two, and stops there.
QColor legible(const QColor& color, const std::vector<QColor>& backgrounds, double ratio)
{
    const auto least = [&backgrounds](const QColor& candidate) {
        double worst = 21.0;
        for (const QColor& background : backgrounds)
            worst = std::min(worst, contrast(candidate, background));
        return worst;
    };
    // With no backgrounds there is nothing to measure against, and the average below would divide
    // by zero.
    if (backgrounds.size() == 0 || least(color) >= ratio)
        return color;
    // The average luminance picks the direction. Black and white contrast equally with a
    // background of about 0.18, so above that black has more room to go.
    double light = 0;
    for (const QColor& background : backgrounds)
        light += luminance(background);
    // Dark ink on light backgrounds, light ink on dark ones.
    const QColor end = light / static_cast<double>(backgrounds.size()) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    QColor moved = color;
    // Each step mixes from the original colour, not the last result, so step 20 is pure black or
    // white and ends the search even when the ratio is not reached.
    for (int step = 1; step <= 20 && least(moved) < ratio; ++step)
        moved = mixed(end, color, step / 20.0);
    // mixed() drops the alpha, so the caller's is put back.
    moved.setAlphaF(color.alphaF());
    return moved;
}

namespace {

QColor over(const QColor& top, const QColor& bottom)
{
    QColor flat = mixed(top, bottom, top.alphaF());
    flat.setAlpha(255);
    return flat;
}

// Muted text (a control that is off, a field's placeholder) is still text.
void makeMutedTextLegible(QPalette& palette)
{
    // Only text roles are written here, and readableText reads only background roles, so the order
    // of these updates does not affect the results.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, readableText(palette.color(QPalette::Disabled, role), palette));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, readableText(palette.color(group, QPalette::PlaceholderText), palette));
}

} // namespace

QColor readableText(const QColor& color, const QPalette& palette)
{
    constexpr double textRatio = 4.5;
    std::vector<QColor> backgrounds;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            backgrounds.push_back(palette.color(group, role));
    // Flattened first because contrast ignores alpha: a half-transparent text would otherwise be
    // measured as stronger than it looks.
    return legible(over(color, palette.color(QPalette::Active, QPalette::Window)), backgrounds, textRatio);
}

QString disabledButtonRule(const QPalette& palette, const QString& selector)
{
    // All three values go into one arg() call, so a percent sign in the selector is not taken for
    // a later placeholder.
    return QStringLiteral("%1:disabled { background: %2; color: %3; }")
        .arg(selector, palette.color(QPalette::Disabled, QPalette::Button).name(QColor::HexArgb),
             palette.color(QPalette::Disabled, QPalette::ButtonText).name(QColor::HexArgb));
}

bool isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

QPalette palette(const Theme& theme, Appearance appearance, const QPalette& desktop)
{
    const QColor secondary = toQColor(DesignTokens::labelSecondary.resolved(appearance));
    QPalette result;
    if (theme.usesSystemPalette()) {
        if (isDark(desktop) == (appearance == Appearance::dark)) {
            result = desktop;
        } else {
            // The user asked for the other appearance than the desktop shows: draw it from the system
            // palette's own text and page colours.
            const QColor ink = toQColor(theme.palette.ink.resolved(appearance));
            const QColor paper = toQColor(theme.palette.paper.resolved(appearance));
            const QColor surface = mixed(ink, paper, 0.06);
            // Rows are raised to the surface shade in the dark and stay on the paper in the light.
            result = builtPalette(ink, paper, surface, appearance == Appearance::dark ? surface : paper, secondary);
        }
    } else {
        const auto pick = [appearance, &desktop](const std::optional<DynamicColor>& color) {
            return color ? resolve(*color, appearance, desktop) : QColor();
        };
        result = builtPalette(pick(theme.ink()), pick(theme.paper()), resolve(theme.surface(), appearance, desktop),
                              pick(theme.rowBackground()), secondary);
    }
    const QColor accent = resolve(theme.accent(), appearance, desktop);
    result.setColor(QPalette::Highlight, accent);
    result.setColor(QPalette::HighlightedText, resolve(theme.onAccent(), appearance, desktop));
    result.setColor(QPalette::Link, accent);
    result.setColor(QPalette::LinkVisited, accent);
    result.setColor(QPalette::BrightText, resolve(theme.onAccent(), appearance, desktop));
    // Runs for the desktop's own palette as well as a built one, once the backgrounds it measures
    // against are in place.
    makeMutedTextLegible(result);
    return result;
}

} // namespace VeltraneUI::ThemeColors
