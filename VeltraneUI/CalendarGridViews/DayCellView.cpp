#include "CalendarGridViews/DayCellView.h"

#include "CalendarGrid/DayAccessibility.h"
#include "Foundation/MonthGridMetrics.h"
#include "Foundation/Radius.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"
#include "Kit/VeltraneFont.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace VeltraneUI {

namespace {

// An event dot of `colour` and `size` as the raster engine draws it `offset` (a fraction of a pixel)
// from an image's corner. Every cell of every page draws the same few, so each is drawn once.
const QImage& drawnDot(const QColor& colour, double size, const QPointF& offset)
{
    using Key = std::tuple<QRgb, double, double, double>;
    static std::map<Key, QImage> drawn;
    const Key key{colour.rgba(), size, offset.x(), offset.y()};
    if (const auto found = drawn.find(key); found != drawn.end())
        return found->second;
    if (drawn.size() >= 64)
        drawn.clear();
    const int side = static_cast<int>(std::ceil(size)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(offset, QSizeF(size, size)));
    painter.end();
    return drawn.emplace(key, std::move(image)).first->second;
}

constexpr double compactRingFactor = 0.85;
constexpr double todayDiscInset = 6;
constexpr double selectedInset = 2;
constexpr double dotSpacing = 3;
constexpr double minimumTextScale = 0.8;
constexpr double workBadgePadding = 4;
constexpr double workBadgeOutline = 0.8;
constexpr double workBadgeOutlineOpacity = 0.6;
constexpr double shortCellBottom = 2;   // under the last part of a cell in a short row
constexpr double badgeGap = 2;          // between the number's ring and the badge beside it
constexpr double cellInset = 2;

double textSizeFactor(AppPreferences::TextSize size) noexcept
{
    switch (size) {
    case AppPreferences::TextSize::large: return 1.15;
    case AppPreferences::TextSize::extraLarge: return 1.3;
    case AppPreferences::TextSize::standard: break;
    }
    return 1.0;
}

// The styles are chosen by the text size already, so they are set at the desktop's own size.
// Kept for the program: a QFont finds its face anew each time a fresh copy is measured, and every
// cell of every page measures the same few.
const QFont& styleFont(TextStyle style, FontWeight weight, Language language, Digits digits = Digits::proportional)
{
    using Key = std::tuple<TextStyle, FontWeight, Language, Digits>;
    static std::map<Key, QFont> fonts;
    const Key key{style, weight, language, digits};
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    QFont font = textStyleFont(style, FontDesign::standard, DynamicTypeSize::large, language);
    if (digits == Digits::tabular)
        font.setFamilies(fontFamilies(FontDesign::standard, language, Digits::tabular));
    font.setWeight(weight == FontWeight::bold       ? QFont::Bold
                   : weight == FontWeight::semibold ? QFont::DemiBold
                   : weight == FontWeight::medium   ? QFont::Medium
                                                    : QFont::Normal);
    return fonts.emplace(key, std::move(font)).first->second;
}

// The measures below are kept for the program, keyed by the kept font they were taken in (its address:
// a kept font is never dropped or changed) and the text, so that a page measures only what it has
// not met before. A text-keyed store starts over once it grows past a few months' worth.
constexpr std::size_t keptTexts = 4096;

// `font` at another pixel size, kept like the style fonts.
const QFont& resizedFont(const QFont& font, int pixelSize)
{
    static std::map<std::pair<const QFont*, int>, QFont> fonts;
    const std::pair<const QFont*, int> key{&font, pixelSize};
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    QFont resized = font;
    resized.setPixelSize(pixelSize);
    return fonts.emplace(key, std::move(resized)).first->second;
}

double fontHeight(const QFont& font)
{
    static std::map<const QFont*, double> heights;
    if (const auto found = heights.find(&font); found != heights.end())
        return found->second;
    return heights.emplace(&font, QFontMetricsF(font).height()).first->second;
}

double textAdvance(const QFont& font, const QString& text)
{
    static std::map<std::pair<const QFont*, QString>, double> advances;
    std::pair<const QFont*, QString> key{&font, text};
    if (const auto found = advances.find(key); found != advances.end())
        return found->second;
    if (advances.size() >= keptTexts)
        advances.clear();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    return advances.emplace(std::move(key), advance).first->second;
}

double lineHeight(TextStyle style, FontWeight weight, Language language)
{
    return fontHeight(styleFont(style, weight, language));
}

// One line of text shaped as QPainter::drawText(box, Qt::AlignCenter, text) shapes it, with the font
// the painter resolved, the device's resolution and the direction it was shaped for.
struct ShapedLine {
    QFont font;
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QTextLayout layout;
    bool single = false;   // one line; anything else is left to the painter
    double width = 0;      // the line's natural width
    double advance = 0;
    double height = 0;
};

// The shaped line of `text` in the painter's font, which the painter resolved from `font`.
const ShapedLine& shapedLine(QPainter& painter, const QString& text, const QFont& font)
{
    static std::map<std::pair<const QFont*, QString>, std::unique_ptr<ShapedLine>> lines;
    std::pair<const QFont*, QString> key{&font, text};
    auto found = lines.find(key);
    const int dpi = painter.device()->logicalDpiY();
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (found != lines.end() && found->second->dpi == dpi && found->second->direction == direction
        && found->second->font == painter.font())
        return *found->second;
    if (found == lines.end()) {
        if (lines.size() >= keptTexts)
            lines.clear();
        found = lines.emplace(std::move(key), nullptr).first;
    }
    auto shaped = std::make_unique<ShapedLine>();
    shaped->font = painter.font();
    shaped->dpi = dpi;
    shaped->direction = direction;
    shaped->layout.setText(text);
    shaped->layout.setFont(shaped->font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    shaped->layout.setTextOption(option);
    shaped->layout.setCacheEnabled(true);
    shaped->layout.beginLayout();
    QTextLine line = shaped->layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);   // the painter's width for a line it does not wrap
        line.setPosition(QPointF(0, 0));
        shaped->width = line.naturalTextWidth();
        shaped->advance = line.horizontalAdvance();
        shaped->height = line.ascent() + line.descent();
        shaped->single = !shaped->layout.createLine().isValid();
    }
    shaped->layout.endLayout();
    found->second = std::move(shaped);
    return *found->second;
}

// Draws `text` in `font` centred in `box`, pixel for pixel as QPainter::drawText(box, Qt::AlignCenter,
// text) does (the same line at the same place, clipped to the box where it overflows), from a line
// shaped once for the program: shaping anew was most of a cell's paint.
void drawCentred(QPainter& painter, const QRectF& box, const QString& text, const QFont& font)
{
    painter.setFont(font);
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    // Breaks and tabs, which the painter rewrites before shaping, take its own way.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x9c);
    });
    const ShapedLine* shaped = plain ? &shapedLine(painter, text, font) : nullptr;
    if (!shaped || !shaped->single) {
        painter.drawText(box, Qt::AlignCenter, text);
        return;
    }
    const double top = box.y() + (box.height() - shaped->height) / 2;
    const QRectF bounds(box.x() + (box.width() - shaped->width) / 2, top, shaped->width, shaped->height);
    const bool clips = !box.contains(bounds);
    if (clips) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    shaped->layout.lineAt(0).draw(&painter, QPointF(box.x() + (box.width() - shaped->advance) / 2, top));
    if (clips)
        painter.restore();
}

// The style of a part at each text size.
struct CellStyles {
    TextStyle standard;
    TextStyle large;
    TextStyle extraLarge;

    [[nodiscard]] TextStyle at(AppPreferences::TextSize size) const noexcept
    {
        switch (size) {
        case AppPreferences::TextSize::large: return large;
        case AppPreferences::TextSize::extraLarge: return extraLarge;
        case AppPreferences::TextSize::standard: break;
        }
        return standard;
    }
};

// The number and the sub-line, each also one step smaller for a short row.
constexpr CellStyles numberStyles{TextStyle::title2, TextStyle::title, TextStyle::largeTitle};
constexpr CellStyles smallerNumberStyles{TextStyle::title3, TextStyle::title2, TextStyle::title};
constexpr CellStyles subLineStyles{TextStyle::subheadline, TextStyle::callout, TextStyle::body};
constexpr CellStyles smallerSubLineStyles{TextStyle::caption, TextStyle::subheadline, TextStyle::subheadline};

// The holiday or season badge.
constexpr CellStyles badgeStyles{TextStyle::caption, TextStyle::subheadline, TextStyle::callout};

TextStyle numberStyle(AppPreferences::TextSize size) noexcept { return numberStyles.at(size); }
TextStyle smallerNumberStyle(AppPreferences::TextSize size) noexcept { return smallerNumberStyles.at(size); }
TextStyle subLineStyle(AppPreferences::TextSize size) noexcept { return subLineStyles.at(size); }
TextStyle smallerSubLineStyle(AppPreferences::TextSize size) noexcept { return smallerSubLineStyles.at(size); }

// Between the stacked parts, and above the first.
double cellSpacing(bool compact) noexcept { return compact ? 0 : 2; }
double cellPadding(bool compact) noexcept { return compact ? 2 : Spacing::xs; }

// `text` fitted to `width`: the font shrunk to at most 0.8 of its size, then the text elided.
struct FittedText {
    const QFont* font = nullptr;
    QString shown;
    double shownWidth = 0;
};

const FittedText& fittedText(const QString& text, const QFont& font, double width)
{
    using Key = std::tuple<const QFont*, QString, double>;
    static std::map<Key, FittedText> fitted;
    Key key{&font, text, width};
    if (const auto found = fitted.find(key); found != fitted.end())
        return found->second;
    if (fitted.size() >= keptTexts)
        fitted.clear();
    FittedText result;
    result.font = &font;
    const double full = textAdvance(font, text);
    if (full > width && full > 0) {
        const double scale = std::max(minimumTextScale, width / full);
        result.font = &resizedFont(font, std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    }
    const QFontMetricsF metrics(*result.font);
    result.shown = metrics.elidedText(text, Qt::ElideRight, width);
    result.shownWidth = metrics.horizontalAdvance(result.shown);
    return fitted.emplace(std::move(key), std::move(result)).first->second;
}

// Draws `text` centred on `centre`, fitted to `width`. Returns the drawn text's width.
double drawFitted(QPainter& painter, const QString& text, const QFont& font, QPointF centre, double width)
{
    const FittedText& fitted = fittedText(text, font, width);
    const double height = fontHeight(*fitted.font);
    const double shownWidth = fitted.shownWidth;
    drawCentred(painter, QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height), fitted.shown,
                *fitted.font);
    return std::min(shownWidth, width);
}

// A day cell as assistive technology sees it: a selectable button that says when it is selected,
// not only in its label.
class DayCellAccessible : public QAccessibleWidget {
public:
    explicit DayCellAccessible(DayCellView* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = static_cast<const DayCellView*>(widget())->isSelected();
        return state;
    }
};

QAccessibleInterface* dayCellAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("VeltraneUI::DayCellView") && object && object->isWidgetType())
        return new DayCellAccessible(static_cast<DayCellView*>(object));
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(dayCellAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

DayCellView::DayCellView(PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_pulseAnimation(new QVariantAnimation(this))
{
    installAccessibility();
    setAttribute(Qt::WA_Hover, false);
    // A short window takes the rows down to the least height, where the parts move closer.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Half the pulse eases out to full strength, the other half eases back.
    m_pulseAnimation->setDuration(static_cast<int>(std::lround(MonthGridMetrics::pulseSeconds * 1000)));
    m_pulseAnimation->setStartValue(0.0);
    m_pulseAnimation->setKeyValueAt(0.5, 1.0);
    m_pulseAnimation->setEndValue(0.0);
    m_pulseAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_pulseAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pulse = value.toDouble();
        update();
    });
    m_context.follow(this, [this] { refresh(); });
}

void DayCellView::setCell(const MonthCell& cell)
{
    if (cell == m_cell)
        return;
    m_cell = cell;
    refresh();
}

void DayCellView::setFlags(const Flags& flags)
{
    const bool gainsAttention = flags.attention && !m_attention;
    if (flags.isToday != m_isToday || flags.isSelected != m_isSelected) {
        const bool selectionMoved = flags.isSelected != m_isSelected;
        m_isToday = flags.isToday;
        m_isSelected = flags.isSelected;
        refresh();
        if (selectionMoved)
            announceSelection();
    }
    m_attention = flags.attention;
    if (gainsAttention)
        startPulse();
}

void DayCellView::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    updateGeometry();
    update();
}

void DayCellView::setMaxRing(double maxRing)
{
    if (maxRing == m_maxRing)
        return;
    m_maxRing = maxRing;
    updateGeometry();
    update();
}

double DayCellView::ringDiameter() const noexcept
{
    const double natural =
        MonthGridMetrics::ring * (m_compact ? compactRingFactor : 1.0) * textSizeFactor(m_context.textSize());
    return std::min(m_maxRing, natural);
}

void DayCellView::refresh()
{
    const Language language = m_context.language();
    std::string spoken = DayAccessibility::label({m_cell.year, m_cell.month, m_cell.day}, m_cell.secondary, m_isToday,
                                                 m_cell.eventCount, m_isSelected, language);
    if (m_cell.badgeNote)
        spoken.append(DayAccessibility::separator(language)).append(*m_cell.badgeNote);
    setAccessibleName(QString::fromStdString(spoken));
    updateGeometry();
    update();
}

void DayCellView::announceSelection()
{
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void DayCellView::startPulse()
{
    if (m_reduceMotion)
        return;
    m_pulseAnimation->stop();
    m_pulseAnimation->start();
}

double DayCellView::naturalHeight() const
{
    const Language language = m_context.language();
    const AppPreferences::TextSize size = m_context.textSize();
    const double spacing = cellSpacing(m_compact);
    const double padding = cellPadding(m_compact);
    double height = padding + ringDiameter() + spacing +
                    lineHeight(subLineStyle(size), FontWeight::semibold, language) + spacing;
    if (m_cell.badge)
        height += lineHeight(badgeStyles.at(size), FontWeight::semibold, language) + spacing;
    height += MonthGridMetrics::eventDot + 1 + padding;
    return std::max(height, m_compact ? MonthGridMetrics::cellHeightCompact : MonthGridMetrics::cellHeight);
}

double DayCellView::leastRing(TextStyle number) const
{
    // The today disc still holds a two-digit number.
    const QFont& font = styleFont(number, FontWeight::bold, m_context.language(), Digits::tabular);
    const double least = textAdvance(font, QStringLiteral("00")) + todayDiscInset - 2;
    return std::min(ringDiameter(), least);
}

double DayCellView::leastHeight() const
{
    const double spacing = cellSpacing(m_compact);
    const double padding = cellPadding(m_compact);
    return padding + leastRing(smallerNumberStyle(m_context.textSize())) + spacing
           + lineHeight(smallerSubLineStyle(m_context.textSize()), FontWeight::semibold, m_context.language()) + shortCellBottom;
}

void DayCellView::setRowHeight(int height)
{
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    updateGeometry();
}

QSize DayCellView::sizeHint() const
{
    return {static_cast<int>(std::ceil(MonthGridMetrics::ring + 8)),
            std::max(m_rowHeight, static_cast<int>(std::ceil(naturalHeight())))};
}

QSize DayCellView::minimumSizeHint() const
{
    return {static_cast<int>(std::ceil(MonthGridMetrics::ring * compactRingFactor)),
            static_cast<int>(std::ceil(leastHeight()))};
}

void DayCellView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

// What every section of one paint reads: the language, the text size, the colours and the frame.
struct DayCellView::PaintState {
    Language language;
    AppPreferences::TextSize size;
    QColor accent;
    QColor secondary;
    QColor primary;
    QRectF bounds;
};

// Where the parts of one cell go.
struct DayCellView::Layout {
    TextStyle number = TextStyle::title2;
    double ring = 0;
    QPointF dateCentre;
    QRectF badge;             // the badge's text, centred in it; empty for none
    bool badgeBeside = false;
    std::optional<TextStyle> subStyle;   // none: the sub-line gives way
    double subTop = 0;
    std::optional<double> subCentreX;    // none: centred in the cell
    TextStyle badgeStyle = TextStyle::caption;
    std::optional<double> dotsTop;       // none: no dots, or they give way
};

DayCellView::Layout DayCellView::arrange(QSizeF size) const
{
    // In a short row the badge takes the smallest text before it pushes the sub-line out.
    const TextStyle badgeStyle = badgeStyles.at(m_context.textSize());
    Layout layout = arrange(size, badgeStyle);
    if (m_cell.badge && !layout.badgeBeside && !layout.subStyle && m_cell.secondary && badgeStyle != TextStyle::caption) {
        Layout smaller = arrange(size, TextStyle::caption);
        if (smaller.subStyle)
            layout = smaller;
    }
    return layout;
}

DayCellView::Layout DayCellView::arrange(QSizeF size, TextStyle badgeStyle) const
{
    const Language language = m_context.language();
    const AppPreferences::TextSize textSize = m_context.textSize();
    const double spacing = cellSpacing(m_compact);
    const double padding = cellPadding(m_compact);
    const bool hasDots = m_cell.eventDots() > 0;
    const double dotsRow = MonthGridMetrics::eventDot + 1;
    const QFont& badgeFont = styleFont(badgeStyle, FontWeight::semibold, language);
    const double badgeHeight = fontHeight(badgeFont);
    const auto subHeight = [language](TextStyle style) { return lineHeight(style, FontWeight::semibold, language); };
    const double centreX = size.width() / 2;

    Layout layout;
    layout.badgeStyle = badgeStyle;
    if (size.height() + 0.5 >= naturalHeight()) {
        // Room for all: one under another.
        layout.number = numberStyle(textSize);
        layout.ring = ringDiameter();
        layout.dateCentre = {centreX, padding + layout.ring / 2};
        layout.subStyle = subLineStyle(textSize);
        layout.subTop = padding + layout.ring + spacing;
        double y = layout.subTop + subHeight(*layout.subStyle) + spacing;
        if (m_cell.badge) {
            layout.badge = QRectF(workBadgePadding, y, std::max(1.0, size.width() - 2 * workBadgePadding), badgeHeight);
            y += badgeHeight + spacing;
        }
        if (hasDots)
            layout.dotsTop = y;
        return layout;
    }

    // A short row: the badge goes beside the number, or beside the sub-line's text, or under the
    // sub-line where the cell is too narrow for either; then the ring narrows, the sub-line and then the number take a smaller text, the dots
    // go, and the sub-line.
    const bool work = m_cell.badgeKind == MonthCell::BadgeKind::work;
    const double frame = work ? 2 * workBadgePadding : 0;
    const double badgeText =
        m_cell.badge ? textAdvance(badgeFont, QString::fromStdString(*m_cell.badge)) : 0;
    const double badgeBox = badgeText + frame;
    const double room = std::max(1.0, size.width() - 2 * cellInset);
    const TextStyle fullNumber = numberStyle(textSize);
    const TextStyle smallNumber = smallerNumberStyle(textSize);
    // Beside the narrowest ring the badge's text may shrink as far as any fitted text does.
    const auto fitsBeside = [&](TextStyle number) {
        return m_cell.badge && leastRing(number) + badgeGap + badgeText * minimumTextScale + frame <= room;
    };
    const bool beside = fitsBeside(smallNumber);
    // Else on the sub-line's line, beside its text, where both fit whole.
    const QString subText = m_cell.secondary ? QString::fromStdString(*m_cell.secondary) : QString();
    const auto subWidth = [&](TextStyle style) {
        return textAdvance(subLineFont(style, language), subText) + (subLineIsTag() ? 2 * Spacing::xs : 0);
    };
    const auto sharesSubLine = [&](const std::optional<TextStyle>& sub) {
        return m_cell.badge && !beside && sub && !subText.isEmpty()
               && subWidth(*sub) + 2 * badgeGap + badgeBox <= room;
    };
    const auto badgeRowFor = [&](const std::optional<TextStyle>& sub) {
        return m_cell.badge && !beside && !sharesSubLine(sub) ? badgeHeight + spacing : 0;
    };
    struct Choice {
        TextStyle number;
        std::optional<TextStyle> sub;
        bool dots;
    };
    // Every cell keeps room for dots while any does, so that the numbers of a row line up.
    const Choice choices[] = {
        {fullNumber, subLineStyle(textSize), true},
        {fullNumber, smallerSubLineStyle(textSize), true},
        {smallNumber, smallerSubLineStyle(textSize), true},
        {smallNumber, smallerSubLineStyle(textSize), false},
        {smallNumber, std::nullopt, false},
    };
    Choice chosen = choices[std::size(choices) - 1];
    double slot = leastRing(smallNumber);
    for (const Choice& choice : choices) {
        const double rest = padding + (choice.sub ? spacing + subHeight(*choice.sub) : 0) + badgeRowFor(choice.sub)
                            + (choice.dots ? spacing + dotsRow : 0) + shortCellBottom;
        const double ring = std::min(ringDiameter(), size.height() - rest);
        if (ring + 0.01 >= leastRing(choice.number)) {
            chosen = choice;
            slot = ring;
            break;
        }
    }
    // A smaller number rather than a badge that does not fit beside it.
    if (beside && !fitsBeside(chosen.number))
        chosen.number = smallNumber;
    const double least = leastRing(chosen.number);
    layout.number = chosen.number;
    layout.ring = slot;
    layout.subStyle = chosen.sub;
    layout.subTop = padding + slot + spacing;
    double y = layout.subTop + (chosen.sub ? subHeight(*chosen.sub) + spacing : 0);
    double dateX = centreX;
    if (beside) {
        // The number stays centred while the badge fits on its right; else the ring narrows, and then
        // number and badge are centred together.
        if (layout.ring / 2 + badgeGap + badgeBox > room / 2)
            layout.ring = std::max(least, std::min(layout.ring, room - 2 * (badgeGap + badgeBox)));
        double box = badgeBox;
        if (layout.ring / 2 + badgeGap + box > room / 2) {
            const double pair = std::min(room, layout.ring + badgeGap + box);
            box = pair - layout.ring - badgeGap;
            dateX = cellInset + (room - pair) / 2 + layout.ring / 2;
        }
        const double centreY = padding + slot / 2;
        layout.badge = QRectF(dateX + layout.ring / 2 + badgeGap + frame / 2, centreY - badgeHeight / 2,
                              std::max(1.0, box - frame), badgeHeight);
        layout.badgeBeside = true;
    } else if (sharesSubLine(chosen.sub)) {
        // The pair centred in the cell, the badge's text on the sub-line's middle.
        const double text = subWidth(*chosen.sub);
        const double left = centreX - (text + 2 * badgeGap + badgeBox) / 2;
        layout.subCentreX = left + text / 2;
        layout.badge = QRectF(left + text + 2 * badgeGap + frame / 2,
                              layout.subTop + (subHeight(*chosen.sub) - badgeHeight) / 2, badgeText, badgeHeight);
    } else if (m_cell.badge) {
        layout.badge = QRectF(workBadgePadding, y, std::max(1.0, size.width() - 2 * workBadgePadding), badgeHeight);
        y += badgeRowFor(chosen.sub);
    }
    if (chosen.dots && hasDots)
        layout.dotsTop = y;
    layout.dateCentre = {dateX, padding + slot / 2};
    return layout;
}

void DayCellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const PaintState state{
        .language = m_context.language(),
        .size = m_context.textSize(),
        .accent = m_context.color(m_context.theme().accent()),
        .secondary = m_context.color(DynamicColor::labelSecondary()),
        .primary = palette().color(QPalette::WindowText),
        .bounds = rect(),
    };
    const Layout layout = arrange(size());
    paintBackground(painter, state);
    paintDate(painter, state, layout);
    paintSubLine(painter, state, layout);
    paintBadge(painter, state, layout);
    paintEventDots(painter, state, layout);
}

void DayCellView::paintBackground(QPainter& painter, const PaintState& state) const
{
    if (m_cell.isWeekend() && m_cell.inMonth)
        painter.fillRect(state.bounds, ThemeColors::withOpacity(state.accent, MonthGridMetrics::weekendTint));
    if (m_isSelected) {
        QPainterPath background;
        background.addRoundedRect(state.bounds.adjusted(selectedInset, selectedInset, -selectedInset, -selectedInset),
                                  Radius::md, Radius::md);
        painter.fillPath(background, ThemeColors::withOpacity(state.accent, MonthGridMetrics::selectedTint * (1 + m_pulse)));
    }
}

void DayCellView::paintDate(QPainter& painter, const PaintState& state, const Layout& layout) const
{
    // Disc, ring and number, scaled about their centre while pulsing.
    const Theme& theme = m_context.theme();
    const double ring = layout.ring;
    const QPointF dateCentre = layout.dateCentre;
    painter.save();
    const double scale = 1 + (MonthGridMetrics::pulseScale - 1) * m_pulse;
    painter.translate(dateCentre);
    painter.scale(scale, scale);
    painter.translate(-dateCentre);
    if (m_isToday) {
        const double disc = ring - todayDiscInset;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_context.color(theme.accentFill()));
        painter.drawEllipse(dateCentre, disc / 2, disc / 2);
    }
    if (m_isSelected) {
        painter.setPen(QPen(state.accent, MonthGridMetrics::ringStroke));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dateCentre, ring / 2, ring / 2);
    }
    const FontWeight numberWeight = m_isToday ? FontWeight::bold
                                    : (!m_cell.inMonth) ? FontWeight::regular
                                                        : FontWeight::medium;
    painter.setPen(m_isToday ? m_context.color(theme.onAccent()) : m_cell.inMonth ? state.primary : state.secondary);
    const QFont& numberFont = styleFont(layout.number, numberWeight, state.language, Digits::tabular);
    drawCentred(painter, QRectF(dateCentre.x() - ring, dateCentre.y() - ring / 2, 2 * ring, ring),
                QString::fromStdString(m_cell.primary()), numberFont);
    painter.restore();
}

bool DayCellView::subLineIsTag() const noexcept
{
    using Kind = MonthCell::SecondaryKind;
    return m_cell.inMonth && (m_cell.secondaryKind == Kind::solarTerm || m_cell.secondaryKind == Kind::festival);
}

const QFont& DayCellView::subLineFont(TextStyle style, Language language) const
{
    const bool monthStart = m_cell.inMonth && m_cell.secondaryKind == MonthCell::SecondaryKind::lunarMonth;
    return styleFont(style, subLineIsTag() || monthStart ? FontWeight::semibold : FontWeight::regular, language);
}

// The sub-line's font, whether it is a tinted tag, its line's centre and the width its text may take.
struct DayCellView::SubLinePlace {
    const QFont* font = nullptr;
    bool tag = false;
    bool monthStart = false;
    QPointF centre;
    double width = 0;
};

std::optional<DayCellView::SubLinePlace> DayCellView::subLinePlace(const Layout& layout, Language language) const
{
    if (!layout.subStyle || !m_cell.secondary || m_cell.secondary->empty())
        return std::nullopt;
    SubLinePlace place;
    place.tag = subLineIsTag();
    place.monthStart = m_cell.inMonth && m_cell.secondaryKind == MonthCell::SecondaryKind::lunarMonth;
    place.font = &subLineFont(*layout.subStyle, language);
    place.centre = QPointF(layout.subCentreX.value_or(width() / 2.0), layout.subTop + fontHeight(*place.font) / 2);
    const double room = std::max(1.0, width() - 2 * Spacing::xs);
    place.width = place.tag ? room - 2 * Spacing::xs : room;
    return place;
}

DayCellView::DrawnParts DayCellView::drawnParts() const
{
    const Layout layout = arrange(size());
    const Language language = m_context.language();
    DrawnParts parts;
    const auto drawn = [](const QString& text, const QFont& font, QPointF centre, double width) {
        const FittedText& fitted = fittedText(text, font, width);
        const double shown = std::min(fitted.shownWidth, width);
        const double height = fontHeight(*fitted.font);
        return DrawnText{QRectF(centre.x() - shown / 2, centre.y() - height / 2, shown, height), fitted.shown};
    };
    if (const auto place = subLinePlace(layout, language))
        parts.subLine = drawn(QString::fromStdString(*m_cell.secondary), *place->font, place->centre, place->width);
    if (m_cell.badge && !layout.badge.isEmpty())
        parts.badge = drawn(QString::fromStdString(*m_cell.badge), styleFont(layout.badgeStyle, FontWeight::semibold, language),
                            layout.badge.center(), layout.badge.width());
    return parts;
}

void DayCellView::paintSubLine(QPainter& painter, const PaintState& state, const Layout& layout) const
{
    const auto place = subLinePlace(layout, state.language);
    if (!place)
        return;
    const QString text = QString::fromStdString(*m_cell.secondary);
    if (place->tag) {
        const double subHeight = fontHeight(*place->font);
        const double textWidth = std::min(textAdvance(*place->font, text), place->width);
        QPainterPath background;
        background.addRoundedRect(QRectF(place->centre.x() - textWidth / 2 - Spacing::xs, layout.subTop,
                                         textWidth + 2 * Spacing::xs, subHeight),
                                  Radius::sm, Radius::sm);
        painter.fillPath(background, ThemeColors::withOpacity(state.accent, MonthGridMetrics::tagTint));
        painter.setPen(state.accent);
    } else {
        painter.setPen(place->monthStart ? state.primary : state.secondary);
    }
    drawFitted(painter, text, *place->font, place->centre, place->width);
}

void DayCellView::paintBadge(QPainter& painter, const PaintState& state, const Layout& layout) const
{
    if (!m_cell.badge || layout.badge.isEmpty())
        return;
    const QFont& badgeFont = styleFont(layout.badgeStyle, FontWeight::semibold, state.language);
    const bool work = m_cell.badgeKind == MonthCell::BadgeKind::work;
    const QString text = QString::fromStdString(*m_cell.badge);
    const QRectF box = layout.badge;
    painter.setPen(m_cell.inMonth && !work ? state.accent : state.secondary);
    const double drawn = drawFitted(painter, text, badgeFont, box.center(), box.width());
    if (work) {
        // Beside the number the outline keeps to the badge's box.
        const double outline = layout.badgeBeside ? box.width() : drawn;
        const QRectF capsule(box.center().x() - outline / 2 - workBadgePadding, box.top(), outline + 2 * workBadgePadding,
                             box.height());
        painter.setPen(QPen(ThemeColors::withOpacity(state.secondary, workBadgeOutlineOpacity), workBadgeOutline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(capsule, box.height() / 2, box.height() / 2);
    }
}

void DayCellView::paintEventDots(QPainter& painter, const PaintState& state, const Layout& layout) const
{
    // In a row of fixed height so that rows line up.
    const int dots = m_cell.eventDots();
    if (dots <= 0 || !layout.dotsTop)
        return;
    const double dot = MonthGridMetrics::eventDot;
    const double rowWidth = dots * dot + (dots - 1) * dotSpacing;
    const double centreX = state.bounds.center().x();
    // On whole device pixels a dot is copied from the one drawn before at the same fraction of a pixel;
    // any other painter draws it.
    const QTransform device = painter.deviceTransform();
    const bool copies = device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
                        && device.dy() == std::floor(device.dy()) && painter.opacity() == 1.0
                        && painter.compositionMode() == QPainter::CompositionMode_SourceOver
                        && painter.testRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(state.secondary);
    for (int i = 0; i < dots; ++i) {
        const QPointF corner(centreX - rowWidth / 2 + i * (dot + dotSpacing), *layout.dotsTop + 0.5);
        if (!copies) {
            painter.drawEllipse(QRectF(corner, QSizeF(dot, dot)));
            continue;
        }
        const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
        painter.drawImage(whole, drawnDot(state.secondary, dot, corner - whole));
    }
}

} // namespace VeltraneUI
