#include "WidgetSharedViews/VeltraneWidgetView.h"

#include "WidgetShared/WidgetStrings.h"

#include "CalendarGrid/MonthGrid.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/TextStyle.h"
#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

const QString widgetDotJoin = QStringLiteral(" \u00B7 ");

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The box of one line: Noto CJK's own line height leaves much air, which a widget cannot spare.
qreal lineBox(const QFont& font)
{
    return std::ceil(font.pixelSize() * 1.3);
}

struct WidgetInk {
    QColor primary;
    QColor secondary;
    QColor accent;
    QColor onAccent;
};

// Draws the texts of one widget day top-down, keeping a list of what it drew.
class WidgetCanvas {
public:
    WidgetCanvas(QPainter& painter, const PageContext& context, QStringList& drawn)
        : m_painter(painter), m_language(context.language()), m_drawn(drawn)
    {
        const QPalette palette = context.palette();
        m_ink.primary = palette.color(QPalette::WindowText);
        m_ink.secondary = context.color(DynamicColor::labelSecondary());
        m_ink.accent = context.color(context.theme().accent());
        m_ink.onAccent = context.color(context.theme().onAccent());
    }

    [[nodiscard]] const WidgetInk& ink() const noexcept { return m_ink; }
    [[nodiscard]] Language language() const noexcept { return m_language; }

    [[nodiscard]] QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt) const
    {
        QFont font = textStyleFont(style, FontDesign::standard, DynamicTypeSize::large, m_language);
        if (weight)
            font.setWeight(*weight);
        return font;
    }

    [[nodiscard]] QFont fixedFont(int pixelSize, QFont::Weight weight, FontDesign design = FontDesign::standard) const
    {
        QFont font = textStyleFont(TextStyle::body, design, DynamicTypeSize::large, m_language);
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        return font;
    }

    // One line in `rect`, shrunk down to `minScale` of its size to fit the width, then elided.
    // Returns the height it took.
    qreal line(const QRectF& rect, const QString& text, QFont font, const QColor& color,
               Qt::Alignment alignment = Qt::AlignLeft, double minScale = 1.0)
    {
        const qreal box = lineBox(font);
        const int fullSize = font.pixelSize();
        while (QFontMetricsF(font).horizontalAdvance(text) > rect.width()
               && font.pixelSize() > std::max(1, static_cast<int>(std::ceil(fullSize * minScale))))
            font.setPixelSize(font.pixelSize() - 1);
        const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
        m_painter.setFont(font);
        m_painter.setPen(color);
        m_painter.drawText(QRectF(rect.x(), rect.y(), rect.width(), box), alignment | Qt::AlignVCenter, shown);
        m_drawn << text;
        return box;
    }

    // Up to `maxLines` lines, wrapped at spaces; the height taken.
    qreal lines(const QRectF& rect, const QString& text, const QFont& font, const QColor& color, int maxLines)
    {
        const QFontMetricsF metrics(font);
        const qreal box = lineBox(font);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, rect.width(), 10'000), Qt::TextWordWrap, text);
        const int count = std::clamp(static_cast<int>(std::round(needed.height() / metrics.lineSpacing())), 1, maxLines);
        if (count == 1)
            return line(rect, text, font, color);
        m_painter.setFont(font);
        m_painter.setPen(color);
        m_painter.save();
        m_painter.setClipRect(QRectF(rect.x(), rect.y() - 2, rect.width(), box * count + 4));
        // Lines set at the font's own spacing, squeezed into boxes of the widget's line height.
        const qreal spacing = metrics.lineSpacing();
        m_painter.translate(rect.x(), rect.y() + (box - metrics.height()) / 2);
        m_painter.scale(1.0, box / spacing);
        m_painter.drawText(QRectF(0, 0, rect.width(), spacing * count), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                           text);
        m_painter.restore();
        m_drawn << text;
        return box * count;
    }

    void divider(qreal x, qreal y, qreal width)
    {
        QColor color = m_ink.secondary;
        color.setAlphaF(color.alphaF() * 0.5f);
        m_painter.fillRect(QRectF(x, y, width, 1), color);
    }

    QPainter& painter() noexcept { return m_painter; }
    void record(const QString& text) { m_drawn << text; }

private:
    QPainter& m_painter;
    Language m_language;
    QStringList& m_drawn;
    WidgetInk m_ink;
};

// The moon of a phase symbol, lit in `color`: the lit half, widened or narrowed by an ellipse at
// the terminator.
void drawMoon(QPainter& painter, const QRectF& box, std::string_view symbol, const QColor& color)
{
    const qreal diameter = std::min(box.width(), box.height());
    const QRectF disc(box.center().x() - diameter / 2, box.center().y() - diameter / 2, diameter, diameter);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(0.6, 0.6, -0.6, -0.6));
    QPainterPath lit;
    const bool waxing = symbol.find("waxing") != std::string_view::npos || symbol.find("first") != std::string_view::npos;
    QPainterPath half;
    half.moveTo(disc.center());
    half.arcTo(disc, waxing ? -90 : 90, 180);
    half.closeSubpath();
    const qreal terminator = diameter * 0.3;
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(disc.center().x() - terminator, disc.top(), 2 * terminator, diameter));
    if (symbol == "moonphase.full.moon") {
        lit.addEllipse(disc);
    } else if (symbol.find("quarter") != std::string_view::npos) {
        lit = half;
    } else if (symbol.find("crescent") != std::string_view::npos) {
        lit = half.subtracted(ellipse);
    } else if (symbol.find("gibbous") != std::string_view::npos) {
        lit = half.united(ellipse);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(lit);
    painter.restore();
}

struct WidgetDrawing {
    WidgetCanvas& canvas;
    const WidgetDay& day;
    const PageContext& context;

    [[nodiscard]] WidgetStrings strings() const { return WidgetStrings(canvas.language()); }
    [[nodiscard]] CountdownStrings countdownStrings() const { return CountdownStrings{canvas.language()}; }

    // Month and weekday, the day number, the lunar date; the bottom edge.
    qreal header(qreal x, qreal y, qreal width)
    {
        const WidgetInk& ink = canvas.ink();
        y += canvas.line({x, y, width, 0}, qtText(day.monthText) + widgetDotJoin + qtText(day.weekday),
                         canvas.font(TextStyle::caption2, QFont::Medium), ink.secondary);
        y += 2;
        QFont number = canvas.fixedFont(44, QFont::DemiBold, FontDesign::rounded);
        int size = 44;
        while (QFontMetricsF(number).horizontalAdvance(qtText(day.dayNumber)) > width && size > 27)
            number.setPixelSize(--size);
        const QFontMetricsF metrics(number);
        const qreal digitsHeight = metrics.capHeight();
        QPainter& painter = canvas.painter();
        painter.setFont(number);
        painter.setPen(ink.primary);
        painter.drawText(QPointF(x - metrics.leftBearing(day.dayNumber.empty() ? QChar('0') : QChar(day.dayNumber[0])),
                                 y + digitsHeight + 2),
                         qtText(day.dayNumber));
        canvas.record(qtText(day.dayNumber));
        y += digitsHeight + 6;
        if (day.lunar) {
            y += 2;
            y += canvas.line({x, y, width, 0}, qtText(*day.lunar), canvas.font(TextStyle::footnote, QFont::Medium),
                             ink.accent, Qt::AlignLeft, 0.7);
        }
        return y;
    }

    [[nodiscard]] bool hasTermLine() const { return day.termToday || day.nextTerm; }

    qreal termLine(qreal x, qreal y, qreal width)
    {
        if (day.termToday)
            return canvas.line({x, y, width, 0}, qtText(*day.termToday), canvas.font(TextStyle::caption, QFont::DemiBold),
                               canvas.ink().accent, Qt::AlignLeft, 0.7);
        if (day.nextTerm)
            return canvas.line({x, y, width, 0},
                               qtText(day.nextTerm->title) + widgetDotJoin
                                   + QString::fromStdString(countdownStrings().shortDays(day.nextTerm->days)),
                               canvas.font(TextStyle::caption), canvas.ink().secondary, Qt::AlignLeft, 0.7);
        return 0;
    }

    [[nodiscard]] qreal termLineHeight() const { return hasTermLine() ? lineBox(canvas.font(TextStyle::caption)) : 0; }

    // The favourable and unfavourable rows; `full` joins with ideographic spaces over two lines.
    qreal activities(qreal x, qreal y, qreal width, bool full, bool measureOnly = false)
    {
        const QFont labelFont = canvas.font(TextStyle::caption, QFont::Bold);
        const QFont listFont = canvas.font(TextStyle::caption);
        const qreal labelWidth = std::max(QFontMetricsF(labelFont).horizontalAdvance(qtText(strings().yi())),
                                          QFontMetricsF(labelFont).horizontalAdvance(qtText(strings().ji())));
        qreal top = y;
        const std::pair<std::string_view, const std::vector<std::string>*> rows[] = {{strings().yi(), &day.yi},
                                                                                      {strings().ji(), &day.ji}};
        bool first = true;
        for (const auto& [label, words] : rows) {
            if (!first)
                top += 4;
            first = false;
            QString list;
            for (const std::string& word : *words) {
                if (!list.isEmpty())
                    list += full ? QStringLiteral("\u3000") : QStringLiteral(" ");
                list += qtText(word);
            }
            if (list.isEmpty())
                list = QStringLiteral("\u2014");
            const QRectF listRect(x + labelWidth + 6, top, width - labelWidth - 6, 0);
            qreal height = lineBox(listFont);
            if (full) {
                const QFontMetricsF metrics(listFont);
                const QRectF needed =
                    metrics.boundingRect(QRectF(0, 0, listRect.width(), 10'000), Qt::TextWordWrap, list);
                if (needed.height() > metrics.lineSpacing() * 1.5)
                    height *= 2;
            }
            if (!measureOnly) {
                canvas.line({x, top, labelWidth, 0}, qtText(label), labelFont, canvas.ink().accent);
                if (full)
                    canvas.lines(listRect, list, listFont, canvas.ink().primary, 2);
                else
                    canvas.line(listRect, list, listFont, canvas.ink().primary);
            }
            top += height;
        }
        return top - y;
    }

    [[nodiscard]] const Countdown::Line* countdownLine() const
    {
        const auto found = std::ranges::find_if(day.countdowns, [](const Countdown::Line& line) {
            return line.kind != Countdown::Target::Kind::solarTerm;
        });
        return found == day.countdowns.end() ? nullptr : &*found;
    }

    qreal countdownRow(qreal x, qreal y, qreal width)
    {
        const Countdown::Line* line = countdownLine();
        if (!line)
            return 0;
        const QFont font = canvas.font(TextStyle::caption);
        const QString days = QString::fromStdString(countdownStrings().days(line->days));
        const qreal daysWidth = QFontMetricsF(font).horizontalAdvance(days);
        canvas.line({x + width - daysWidth, y, daysWidth, 0}, days, font, canvas.ink().accent, Qt::AlignRight);
        return canvas.line({x, y, width - daysWidth - 4, 0}, qtText(line->title), font, canvas.ink().primary);
    }

    qreal upcomingRows(qreal x, qreal y, qreal width, bool measureOnly = false)
    {
        const QFont font = canvas.font(TextStyle::caption);
        if (day.upcoming.empty()) {
            if (!measureOnly)
                canvas.line({x, y, width, 0}, qtText(strings().noEvents()), font, canvas.ink().secondary);
            return lineBox(font);
        }
        qreal top = y;
        for (const WidgetDay::Upcoming& event : day.upcoming) {
            if (top > y)
                top += 2;
            if (!measureOnly) {
                const QString when = qtText(event.when);
                const qreal whenWidth = QFontMetricsF(font).horizontalAdvance(when);
                canvas.line({x + width - whenWidth, top, whenWidth, 0}, when, font, canvas.ink().secondary, Qt::AlignRight);
                canvas.line({x, top, width - whenWidth - 4, 0}, qtText(event.title), font, canvas.ink().primary);
            }
            top += lineBox(font);
        }
        return top - y;
    }

    [[nodiscard]] QFont gridDayFont() const { return canvas.fixedFont(11, QFont::Normal, FontDesign::rounded); }
    [[nodiscard]] QFont gridSubFont() const { return canvas.fixedFont(7, QFont::Normal); }

    // A grid cell holds its two lines whole at their fonts' own heights, and is at least 22 high.
    [[nodiscard]] qreal gridCellHeight() const
    {
        return std::max(22.0, std::ceil(QFontMetricsF(gridDayFont()).height()) + std::ceil(QFontMetricsF(gridSubFont()).height()) + 2);
    }

    // Six rows of seven days, Sunday first, the day itself on an accent tile.
    qreal monthGrid(qreal x, qreal y, qreal width, qreal cellHeight)
    {
        const PresentationPolicy& policy = context.policy();
        const std::vector<MonthCell> cells = MonthGrid::cells({
            .year = day.date.year,
            .month = day.date.month,
            .firstWeekday = 1,
            .cell = {.region = policy.region(),
                     .language = policy.language(),
                     .basis = policy.calendarBasis(),
                     .preferences = AppPreferences{}},
        });
        constexpr qreal gap = 2;
        const qreal columnWidth = (width - 6 * gap) / 7;
        const QFont dayFont = gridDayFont();
        QFont todayFont = dayFont;
        todayFont.setWeight(QFont::Bold);
        const QFont subFont = gridSubFont();
        // The number's line at its font's height below a point of margin; the lunar day's line below it.
        const qreal dayLine = std::ceil(QFontMetricsF(dayFont).height());
        const qreal top = std::max(1.0, (cellHeight - dayLine - std::ceil(QFontMetricsF(subFont).height())) / 2);
        QPainter& painter = canvas.painter();
        const WidgetInk& ink = canvas.ink();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const MonthCell& cell = cells[i];
            const QRectF box(x + static_cast<qreal>(i % 7) * (columnWidth + gap),
                             y + static_cast<qreal>(i / 7) * (cellHeight + gap), columnWidth, cellHeight);
            if (!cell.inMonth)
                continue;
            const bool today = cell.day == day.date.day;
            if (today) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(ink.accent);
                painter.drawRoundedRect(box, 4, 4);
                painter.restore();
            }
            const qreal half = top + dayLine;
            painter.setFont(today ? todayFont : dayFont);
            painter.setPen(today ? ink.onAccent : ink.primary);
            painter.drawText(QRectF(box.x(), box.y() + top, box.width(), dayLine), Qt::AlignHCenter | Qt::AlignVCenter,
                             QString::number(cell.day));
            if (cell.secondary) {
                QFont font = subFont;
                const QString text = qtText(*cell.secondary);
                while (QFontMetricsF(font).horizontalAdvance(text) > box.width() - 1 && font.pixelSize() > 5)
                    font.setPixelSize(font.pixelSize() - 1);
                painter.setFont(font);
                painter.setPen(today ? ink.onAccent : cell.secondaryIsTerm ? ink.accent : ink.secondary);
                painter.drawText(QRectF(box.x(), box.y() + half, box.width(), cellHeight - half),
                                 Qt::AlignHCenter | Qt::AlignTop,
                                 QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
            }
        }
        canvas.record(QStringLiteral("grid:%1").arg(cells.size()));
        return 6 * cellHeight + 5 * gap;
    }

    void small(const QRectF& area)
    {
        header(area.x(), area.y(), area.width());
        if (hasTermLine())
            termLine(area.x(), area.bottom() - termLineHeight(), area.width());
    }

    void medium(const QRectF& area)
    {
        constexpr qreal leftWidth = 96;
        constexpr qreal columnGap = 14;
        header(area.x(), area.y(), leftWidth);
        const qreal x = area.x() + leftWidth + columnGap;
        const qreal width = area.width() - leftWidth - columnGap;
        activities(x, area.y(), width, false);
        qreal bottom = area.bottom();
        if (hasTermLine()) {
            bottom -= termLineHeight();
            termLine(x, bottom, width);
            bottom -= 8;
        }
        if (countdownLine()) {
            const qreal height = lineBox(canvas.font(TextStyle::caption));
            countdownRow(x, bottom - height, width);
        }
    }

    void large(const QRectF& area)
    {
        const qreal x = area.x();
        const qreal width = area.width();
        // What the rows below the grid need, so that the gaps can give way before anything is cut.
        const qreal below = activities(x, 0, width, true, true) + 1 + upcomingRows(x, 0, width, true)
                          + (countdownLine() ? lineBox(canvas.font(TextStyle::caption)) : 0);
        const int gaps = countdownLine() ? 5 : 4;
        qreal y = header(x, area.y(), width - 24);
        drawMoon(canvas.painter(), QRectF(area.right() - 17, area.y() + 1, 17, 17), day.moonSymbol, canvas.ink().accent);
        canvas.record(qtText(day.moonSymbol));
        const qreal cellHeight = gridCellHeight();
        const qreal gridHeight = 6 * cellHeight + 5 * 2;
        const qreal spare = area.bottom() - y - gridHeight - below;
        const qreal gap = std::clamp(spare / gaps, 3.0, 10.0);
        y += gap;
        y += monthGrid(x, y, width, cellHeight);
        y += gap;
        y += activities(x, y, width, true);
        y += gap;
        canvas.divider(x, y, width);
        y += 1 + gap;
        y += upcomingRows(x, y, width);
        if (countdownLine()) {
            y += gap;
            countdownRow(x, y, width);
        }
    }

    void accessoryInline(const QRectF& area)
    {
        QStringList parts;
        if (day.lunar)
            parts << qtText(*day.lunar);
        if (day.termToday) {
            parts << qtText(*day.termToday);
        } else if (!day.yi.empty()) {
            const std::string_view prefix = canvas.language() == Language::en   ? "Do "
                                          : canvas.language() == Language::ko ? "의 "
                                                                              : "宜";
            parts << qtText(prefix) + qtText(day.yi.front());
        }
        canvas.line(area, parts.join(widgetDotJoin), canvas.font(TextStyle::body), canvas.ink().primary);
    }

    void accessoryRectangular(const QRectF& area)
    {
        qreal y = area.y();
        const QString first = day.lunar ? qtText(*day.lunar) : qtText(day.monthText) + ' ' + qtText(day.dayNumber);
        y += canvas.line({area.x(), y, area.width(), 0}, first, canvas.font(TextStyle::headline), canvas.ink().primary) + 1;
        QString second = qtText(strings().yi()) + ' ';
        for (std::size_t i = 0; i < std::min<std::size_t>(2, day.yi.size()); ++i)
            second += (i ? QStringLiteral(" ") : QString()) + qtText(day.yi[i]);
        y += canvas.line({area.x(), y, area.width(), 0}, second, canvas.font(TextStyle::caption), canvas.ink().primary) + 1;
        if (day.termToday)
            canvas.line({area.x(), y, area.width(), 0}, qtText(*day.termToday), canvas.font(TextStyle::caption),
                        canvas.ink().primary);
        else if (day.nextTerm)
            canvas.line({area.x(), y, area.width(), 0},
                        qtText(day.nextTerm->title) + widgetDotJoin
                            + QString::fromStdString(countdownStrings().shortDays(day.nextTerm->days)),
                        canvas.font(TextStyle::caption), canvas.ink().primary);
    }

    void accessoryCircular(const QRectF& area)
    {
        const qreal side = std::min(area.width(), area.height());
        if (!day.nextTerm || day.termToday) {
            drawMoon(canvas.painter(), QRectF(area.center().x() - side / 4, area.center().y() - side / 4, side / 2, side / 2),
                     day.moonSymbol, canvas.ink().primary);
            canvas.record(qtText(day.moonSymbol));
            return;
        }
        const QString title = qtText(day.nextTerm->title).left(canvas.language() == Language::en ? 3 : 2);
        const QFont titleFont = canvas.font(TextStyle::caption2);
        QFont daysFont = canvas.font(TextStyle::title3, QFont::DemiBold);
        const qreal height = lineBox(titleFont) + lineBox(daysFont);
        qreal y = area.center().y() - height / 2;
        y += canvas.line({area.x(), y, area.width(), 0}, title, titleFont, canvas.ink().primary, Qt::AlignHCenter);
        canvas.line({area.x(), y, area.width(), 0}, QString::number(day.nextTerm->days), daysFont, canvas.ink().primary,
                    Qt::AlignHCenter);
    }
};

} // namespace

VeltraneWidgetView::VeltraneWidgetView(PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName("widgetDay");
    connect(&m_context, &PageContext::changed, this, qOverload<>(&QWidget::update));
}

void VeltraneWidgetView::setContent(std::optional<WidgetDay> day, WidgetSize size)
{
    m_day = std::move(day);
    m_size = size;
    update();
}

void VeltraneWidgetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_drawnTexts.clear();
    WidgetCanvas canvas(painter, m_context, m_drawnTexts);
    const QRectF area = rect();
    if (!m_day) {
        canvas.line(QRectF(area.x(), area.center().y() - 8, area.width(), 0),
                    qtText(WidgetStrings(m_context.language()).outOfRange()), canvas.font(TextStyle::caption),
                    canvas.ink().secondary, Qt::AlignHCenter);
        return;
    }
    WidgetDrawing drawing{canvas, *m_day, m_context};
    switch (m_size) {
    case WidgetSize::small: drawing.small(area); break;
    case WidgetSize::medium: drawing.medium(area); break;
    case WidgetSize::large: drawing.large(area); break;
    case WidgetSize::accessoryInline: drawing.accessoryInline(area); break;
    case WidgetSize::accessoryRectangular: drawing.accessoryRectangular(area); break;
    case WidgetSize::accessoryCircular: drawing.accessoryCircular(area); break;
    }
}

} // namespace VeltraneUI
