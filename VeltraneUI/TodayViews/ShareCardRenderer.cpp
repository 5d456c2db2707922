#include "TodayViews/ShareCardRenderer.h"

#include "Foundation/Theme.h"
#include "Kit/QtText.h"
#include "Kit/ThemeColors.h"
#include "Kit/VeltraneFont.h"
#include "TodayViews/ShareQRCode.h"
#include "Today/ShareStrings.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace VeltraneUI::ShareCardRenderer {

namespace {

constexpr double cardInset = 24;
constexpr double qrSide = 72;
constexpr double cardHeightLimit = 4000;

QColor cardColor(const SrgbColor& color, double opacity = 1)
{
    return ThemeColors::withOpacity(ThemeColors::toQColor(color), opacity);
}

// Lays out and, once a painter is set, draws a card top to bottom; the first pass only measures.
class CardCanvas {
public:
    CardCanvas(QPainter* painter, Language language) : m_painter(painter), m_language(language) {}

    [[nodiscard]] QFont font(TextStyle style, QFont::Weight weight = QFont::Normal, FontDesign design = FontDesign::standard,
                             std::optional<double> size = std::nullopt) const
    {
        QFont font = textStyleFont(style, design, DynamicTypeSize::large, m_language);
        if (weight != QFont::Normal)
            font.setWeight(weight);
        if (size)
            font.setPixelSize(static_cast<int>(*size));
        return font;
    }

    // A wrapping text in a box `width` wide at (x, y); its height.
    double text(double x, double y, double width, const std::string& text, const QFont& font, const QColor& color) const
    {
        const QRectF box(x, y, width, cardHeightLimit);
        const QRectF used = QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, qText(text));
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(color);
            m_painter->drawText(QRectF(x, y, width, used.height()), Qt::TextWordWrap | Qt::AlignLeft, qText(text));
        }
        return used.height();
    }

    // One line of text; its width.
    double line(double x, double y, const std::string& text, const QFont& font, const QColor& color) const
    {
        const double width = QFontMetricsF(font).horizontalAdvance(qText(text));
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(color);
            m_painter->drawText(QPointF(x, y + QFontMetricsF(font).ascent()), qText(text));
        }
        return width;
    }

    [[nodiscard]] static double lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }

    // A capsule of `fill` behind a text inset by 8 and 2; its width.
    double pill(double x, double y, const std::string& text, const QFont& font, const QColor& ink, const QColor& fill) const
    {
        const double width = QFontMetricsF(font).horizontalAdvance(qText(text)) + 16;
        const double height = lineHeight(font) + 4;
        if (m_painter) {
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(x, y, width, height), height / 2, height / 2);
            m_painter->fillPath(capsule, fill);
        }
        line(x + 8, y + 2, text, font, ink);
        return width;
    }

    void rule(double x, double y, double width) const
    {
        if (m_painter)
            m_painter->fillRect(QRectF(x, y, width, 1), cardColor(ShareCardColors::muted, 0.25));
    }

    // The brand, the site and the scan hint beside the code; its height.
    double footer(double x, double y, double width) const
    {
        const ShareStrings strings(m_language);
        rule(x, y, width);
        double top = y + 1 + 12;
        const double textWidth = width - qrSide - 8;
        double textHeight = text(x, top, textWidth, std::string(strings.brand()), font(TextStyle::caption, QFont::DemiBold),
                                 cardColor(ShareCardColors::ink));
        textHeight += 3 + text(x, top + textHeight + 3, textWidth, strings.siteCaption(), font(TextStyle::caption),
                               cardColor(ShareCardColors::muted));
        textHeight += 3 + text(x, top + textHeight + 3, textWidth, std::string(strings.scanToVisit()),
                               font(TextStyle::caption2), cardColor(ShareCardColors::muted));
        double height = textHeight;
        const QImage code = ShareQRCode::siteImage(m_language);
        if (!code.isNull()) {
            if (m_painter) {
                m_painter->save();
                m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
                m_painter->drawImage(QRectF(x + width - qrSide, top, qrSide, qrSide), code);
                m_painter->restore();
            }
            height = std::max(height, qrSide);
        }
        return top + height - y;
    }

    [[nodiscard]] Language language() const noexcept { return m_language; }

private:
    QPainter* m_painter;
    Language m_language;
};

using CardLayout = std::function<double(const CardCanvas&)>;

// Measures, then draws on the paper; a null picture when the size is out of reach.
QImage render(Language language, const CardLayout& layout)
{
    const double height = std::ceil(layout(CardCanvas(nullptr, language)));
    if (!(height > 0) || height > cardHeightLimit)
        return {};
    QImage picture(static_cast<int>(cardWidth) * pixelsPerPoint, static_cast<int>(height) * pixelsPerPoint,
                   QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.setDevicePixelRatio(pixelsPerPoint);
    picture.fill(cardColor(ShareCardColors::paper));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout(CardCanvas(&painter, language));
    painter.end();
    picture.setDevicePixelRatio(1);
    return picture;
}

// The card's colours; the accent is always its light variant, as the paper is.
struct CardInks {
    QColor accent;
    QColor ink = cardColor(ShareCardColors::ink);
    QColor muted = cardColor(ShareCardColors::muted);
    QColor paper = cardColor(ShareCardColors::paper);
};

CardInks cardInks(const PresentationPolicy& policy)
{
    const auto resolved = Theme(policy).accent().resolved(Appearance::light);
    return {.accent = resolved ? ThemeColors::toQColor(*resolved) : cardColor(ShareCardColors::ink)};
}

} // namespace

QImage dayCard(const DayShareCard& card)
{
    const Language language = card.policy.language();
    const auto [accent, ink, muted, paper] = cardInks(card.policy);
    return render(language, [&](const CardCanvas& canvas) {
        const double x = cardInset;
        const double width = cardWidth - 2 * cardInset;
        double y = cardInset;
        y += canvas.text(x, y, width, card.title, canvas.font(TextStyle::title, QFont::Bold, FontDesign::serif, 30), ink);
        y += 4 + canvas.text(x, y + 4, width, card.subtitle, canvas.font(TextStyle::footnote), muted);
        if (card.lunar) {
            y += 14;
            const QFont lunarFont = canvas.font(TextStyle::title3, QFont::DemiBold);
            const QFont pillFont = canvas.font(TextStyle::callout, QFont::DemiBold);
            const double rowHeight = std::max(CardCanvas::lineHeight(lunarFont), CardCanvas::lineHeight(pillFont) + 4);
            const double lunarWidth = canvas.line(x, y + (rowHeight - CardCanvas::lineHeight(lunarFont)) / 2, *card.lunar,
                                                  lunarFont, accent);
            if (card.term) {
                // A pill that would run past the edge moves under the lunar date.
                const double pillWidth = QFontMetricsF(pillFont).horizontalAdvance(qText(*card.term)) + 16;
                const bool fits = lunarWidth + 8 + pillWidth <= width;
                if (!fits)
                    y += rowHeight + 4;
                canvas.pill(fits ? x + lunarWidth + 8 : x, y + (rowHeight - CardCanvas::lineHeight(pillFont) - 4) / 2,
                            *card.term, pillFont, paper, accent);
            }
            y += rowHeight;
        }
        y += 14;
        canvas.rule(x, y, width);
        y += 1;
        const QFont labelFont = canvas.font(TextStyle::headline, QFont::DemiBold);
        const QFont itemFont = canvas.font(TextStyle::body);
        const auto row = [&](std::string_view label, const std::vector<std::string>& items) {
            y += 14;
            const double labelWidth = canvas.line(x, y, std::string(label), labelFont, accent);
            const double listX = x + labelWidth + 10;
            double listHeight = 0;
            for (const std::string& text : DayShareCard::rowTexts(items, language)) {
                if (listHeight > 0)
                    listHeight += 3;
                listHeight += canvas.text(listX, y + listHeight, width - (listX - x), text, itemFont, ink);
            }
            y += std::max(listHeight, CardCanvas::lineHeight(labelFont));
        };
        row(DayShareCard::favourableLabel(language), card.yi);
        row(DayShareCard::unfavourableLabel(language), card.ji);
        y += 14 + 4;
        y += 14 + canvas.footer(x, y + 14, width);
        return y + cardInset;
    });
}

QImage finderCard(const DayFinderShareCard& card)
{
    const Language language = card.policy.language();
    const auto [accent, ink, muted, paper] = cardInks(card.policy);
    return render(language, [&](const CardCanvas& canvas) {
        const double x = cardInset;
        const double width = cardWidth - 2 * cardInset;
        double y = cardInset;
        y += canvas.text(x, y, width, card.title, canvas.font(TextStyle::headline, QFont::DemiBold), accent);
        y += 14;
        y += canvas.text(x, y, width, card.date, canvas.font(TextStyle::title2, QFont::Bold), ink);
        if (card.lunar)
            y += 6 + canvas.text(x, y + 6, width, *card.lunar, canvas.font(TextStyle::body), ink);
        y += 6;
        const QFont pillFont = canvas.font(TextStyle::callout, QFont::DemiBold);
        const QFont calloutFont = canvas.font(TextStyle::callout);
        const double rowHeight = CardCanvas::lineHeight(pillFont) + 4;
        double rowX = x + canvas.pill(x, y, card.tier, pillFont, paper, accent);
        if (card.holiday)
            rowX += 8 + canvas.line(rowX + 8, y + 2, *card.holiday, pillFont, accent);
        if (card.distance)
            canvas.line(rowX + 8, y + 2, *card.distance, calloutFont, muted);
        y += rowHeight;
        y += 14 + canvas.text(x, y + 14, width, card.reference, canvas.font(TextStyle::footnote), muted);
        y += 14 + canvas.footer(x, y + 14, width);
        return y + cardInset;
    });
}

std::optional<QByteArray> png(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

} // namespace VeltraneUI::ShareCardRenderer
