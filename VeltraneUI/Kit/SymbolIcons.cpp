#include "Kit/SymbolIcons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <utility>

namespace VeltraneUI::SymbolIcons {

namespace {

struct Symbol {
    std::string_view systemImage;   // SF Symbol name
    std::string_view themeName;     // freedesktop icon name
    std::string_view drawing;       // SVG body on a 24 x 24 grid; "currentColor" is replaced by the tint
};

inline constexpr std::array<Symbol, 27> symbols{{
    {"calendar", "x-office-calendar",
     R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)"},
    {"chevron.left", "go-previous", R"(<path d="M15 5l-7 7 7 7"/>)"},
    {"chevron.right", "go-next", R"(<path d="M9 5l7 7-7 7"/>)"},
    {"chevron.up", "go-up", R"(<path d="M5 15l7-7 7 7"/>)"},
    {"chevron.down", "go-down", R"(<path d="M5 9l7 7 7-7"/>)"},
    {"magnifyingglass", "edit-find", R"(<circle cx="10" cy="10" r="6"/><path d="M15 15l6 6"/>)"},
    {"plus", "list-add", R"(<path d="M12 4v16M4 12h16"/>)"},
    {"xmark", "window-close", R"(<path d="M6 6l12 12M18 6L6 18"/>)"},
    {"checkmark", "object-select", R"(<path d="M4 13l5 5L20 6"/>)"},
    {"gearshape", "preferences-system",
     R"(<circle cx="12" cy="12" r="3.5"/><path d="M12 2v3M12 19v3M2 12h3M19 12h3M4.9 4.9l2.1 2.1M17 17l2.1 2.1M4.9 19.1L7 17M17 7l2.1-2.1"/>)"},
    {"calendar.badge.exclamationmark", "x-office-calendar",
     R"(<rect x="3" y="5" width="14" height="15" rx="2"/><path d="M3 10h14M7 3v4M13 3v4M21 9v6M21 18.5v.5"/>)"},
    {"exclamationmark.triangle", "dialog-warning", R"(<path d="M12 3L2 21h20z"/><path d="M12 10v5M12 18v.5"/>)"},
    {"info.circle", "dialog-information", R"(<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7.5v.5"/>)"},
    {"square.and.arrow.up", "document-send", R"(<path d="M8 9H5v12h14V9h-3M12 3v12M8 7l4-4 4 4"/>)"},
    {"trash", "user-trash", R"(<path d="M4 6h16M9 6V3h6v3M6 6l1 15h10l1-15"/>)"},
    {"bell", "preferences-desktop-notification",
     R"(<path d="M6 17V11a6 6 0 0112 0v6l2 2H4z"/><path d="M10 21h4"/>)"},
    {"sun.max", "weather-clear",
     R"(<circle cx="12" cy="12" r="4"/><path d="M12 2v2M12 20v2M2 12h2M20 12h2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"/>)"},
    {"moon", "weather-clear-night", R"(<path d="M20 14.5A8 8 0 019.5 4 8 8 0 1020 14.5z"/>)"},
    {"smallcircle.filled.circle", "", R"(<circle cx="12" cy="12" r="9"/><circle cx="12" cy="12" r="3" fill="currentColor"/>)"},
    {"sparkle.magnifyingglass", "",
     R"(<circle cx="10" cy="10" r="6"/><path d="M15 15l6 6M10 7v6M7 10h6"/>)"},
    {"list.bullet.rectangle", "",
     R"(<rect x="3" y="4" width="18" height="16" rx="2"/><path d="M7 9h.5M7 12h.5M7 15h.5M10 9h7M10 12h7M10 15h7"/>)"},
    {"ellipsis.circle", "",
     R"(<circle cx="12" cy="12" r="9"/><path d="M8 12h.5M12 12h.5M16 12h.5"/>)"},
    {"questionmark", "help-about", R"(<path d="M8.5 8.5a3.5 3.5 0 117 0c0 2.5-3.5 3-3.5 5.5M12 18v.5"/>)"},
    {"mappin.and.ellipse", "", R"(<path d="M12 16s-5-5.2-5-9a5 5 0 0110 0c0 3.8-5 9-5 9z"/><circle cx="12" cy="7" r="1.5"/><ellipse cx="12" cy="19" rx="7" ry="2.5"/>)"},
    {"location.fill", "", R"(<path d="M20 4L4 11l7 2 2 7z" fill="currentColor"/>)"},
    {"exclamationmark.bubble", "", R"(<path d="M4 5h16v11H10l-5 4v-4H4z"/><path d="M12 8v4M12 14v.5"/>)"},
    {"text.book.closed", "", R"(<path d="M5 4h12a2 2 0 012 2v14H7a2 2 0 01-2-2z"/><path d="M5 18a2 2 0 012-2h12M9 8h6M9 11h6"/>)"},
}};

const Symbol* find(std::string_view systemImage)
{
    for (const Symbol& symbol : symbols) {
        if (symbol.systemImage == systemImage) {
            return &symbol;
        }
    }
    return nullptr;
}

QIcon drawn(const Symbol& symbol, const QColor& color)
{
    QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">)");
    svg.append(symbol.drawing.data(), static_cast<qsizetype>(symbol.drawing.size()));
    svg.append("</svg>");
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    if (color.alpha() < 255) {
        svg.replace("<svg ", QByteArray("<svg opacity=\"") + QByteArray::number(color.alphaF()) + "\" ");
    }
    QSvgRenderer renderer(svg);
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 96}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

const Symbol& fallbackSymbol()
{
    return *find("questionmark");
}

// Drawing an icon renders its SVG at every size; pages ask for the same few tints over and over, so
// each (symbol, tint, strike) is drawn once. The icon holds its pixmaps for every size and device pixel
// ratio it is asked for. Main thread only, as pixmaps are.
enum class Stroke : quint8 { plain, struck };
using IconKey = std::pair<const Symbol*, std::pair<QRgb, quint8>>;

QIcon cachedIcon(const Symbol& symbol, const QColor& color, Stroke stroke, QIcon (*make)(const Symbol&, const QColor&))
{
    static QHash<IconKey, QIcon> cache;
    constexpr qsizetype limit = 512;   // a guard against a caller sweeping through colours
    const IconKey key{&symbol, {color.rgba(), static_cast<quint8>(stroke)}};
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    if (cache.size() >= limit)
        cache.clear();
    return *cache.insert(key, make(symbol, color));
}

QIcon struck(const Symbol& symbol, const QColor& color)
{
    constexpr int side = 64;
    QPixmap pixmap = cachedIcon(symbol, color, Stroke::plain, &drawn).pixmap(side, side);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = side / 16.0;
    painter.setPen(QPen(color, side / 14.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(inset, inset), QPointF(side - inset, side - inset));
    painter.end();
    return QIcon(pixmap);
}

const Symbol& symbolOrFallback(std::string_view systemImage)
{
    const Symbol* symbol = find(systemImage);
    return symbol ? *symbol : fallbackSymbol();
}

} // namespace

QString themeIconName(std::string_view systemImage)
{
    const Symbol* symbol = find(systemImage);
    return symbol ? QString::fromLatin1(symbol->themeName.data(), static_cast<qsizetype>(symbol->themeName.size())) : QString();
}

bool hasDrawing(std::string_view systemImage)
{
    return find(systemImage) != nullptr;
}

QIcon icon(std::string_view systemImage, const QColor& color)
{
    const QString name = themeIconName(systemImage);
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) {
        return QIcon::fromTheme(name);
    }
    return tintedIcon(systemImage, color);
}

QIcon tintedIcon(std::string_view systemImage, const QColor& color)
{
    return cachedIcon(symbolOrFallback(systemImage), color, Stroke::plain, &drawn);
}

QIcon struckIcon(std::string_view systemImage, const QColor& color)
{
    return cachedIcon(symbolOrFallback(systemImage), color, Stroke::struck, &struck);
}

} // namespace VeltraneUI::SymbolIcons
