#include "OnboardingViews/IntroPosterView.h"

#include "Foundation/DynamicColor.h"
#include "Foundation/Spacing.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemeColors.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <numbers>

namespace VeltraneUI {

namespace {

constexpr std::array ringRadii{0.14, 0.30, 0.46};

QLabel* wrappedLabel(const std::string& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(qText(text), parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The sheet paints its texts by style sheet; a label's own colour goes with it as "tint".
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setProperty("tint", color);
}

} // namespace

ValuePropArtworkView::ValuePropArtworkView(int index, QColor accent, int side, QWidget* parent)
    : QWidget(parent), m_index(index), m_accent(accent)
{
    setFixedSize(side, side);
    setAccessibleName({});
}

void ValuePropArtworkView::draw(QPainter& painter, int index, const QColor& accent, double side)
{
    const double w = side;
    const double h = side;
    painter.setRenderHint(QPainter::Antialiasing);
    const auto pen = [&](double width, double opacity = 1.0) {
        QPen stroke(ThemeColors::withOpacity(accent, opacity), width);
        painter.setPen(stroke);
        painter.setBrush(Qt::NoBrush);
    };
    const QPointF centre(0.5 * w, 0.5 * h);
    switch (index) {
    case 2: {
        pen(6);
        painter.drawEllipse(centre, ringRadii[0] * w, ringRadii[0] * w);
        painter.drawEllipse(centre, ringRadii[1] * w, ringRadii[1] * w);
        // The outer arc leaves a gap of 40 degrees on the left. Qt counts angles anticlockwise on screen,
        // so the arc from 200 to 520 degrees clockwise is drawn from -200 over -320 degrees.
        pen(6, 0.5);
        const double r = ringRadii[2] * w;
        painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -200 * 16, -320 * 16);
        break;
    }
    case 1:
        pen(6);
        painter.drawEllipse(QRectF(0.1 * w, 0.32 * h, 0.8 * w, 0.36 * h));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(QRectF(0.5 * w - 0.1 * w, 0.5 * h - 0.1 * w, 0.2 * w, 0.2 * w));
        pen(8);
        painter.drawLine(QPointF(0.16 * w, 0.82 * h), QPointF(0.84 * w, 0.18 * h));
        break;
    default: {
        pen(6);
        painter.drawRoundedRect(QRectF(0.14 * w, 0.2 * h, 0.72 * w, 0.6 * h), 14, 14);
        pen(8);
        QPainterPath check(QPointF(0.32 * w, 0.52 * h));
        check.lineTo(0.45 * w, 0.64 * h);
        check.lineTo(0.7 * w, 0.36 * h);
        painter.drawPath(check);
        break;
    }
    }
}

void ValuePropArtworkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(painter, m_index, m_accent, std::min(width(), height()));
}

IntroPosterView::IntroPosterView(PageContext& context, const IntroPosterContent& content, QWidget* parent)
    : QWidget(parent)
{
    const QColor accent = context.color(context.theme().accent());
    const QColor secondary = context.color(DynamicColor::labelSecondary());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QVBoxLayout;
    top->setSpacing(static_cast<int>(Spacing::lg));
    top->addStretch(1);
    // The artwork grows with the text size, as the title does.
    const double scale = std::max(1.0, context.font(DesignTokens::TypeRole::screenTitle).pointSizeF() / 17.0);
    auto* artwork = new ValuePropArtworkView(content.artworkIndex, accent,
                                             static_cast<int>(artworkBaseSide * scale), this);
    artwork->setObjectName("introPoster.artwork");
    top->addWidget(artwork, 0, Qt::AlignHCenter);
    if (content.headline) {
        QFont headlineFont = context.font(DesignTokens::TypeRole::heroTitle, FontDesign::serif);
        headlineFont.setWeight(QFont::DemiBold);
        auto* headline = wrappedLabel(*content.headline, headlineFont, this);
        headline->setObjectName("introPoster.headline");
        headline->setAlignment(Qt::AlignHCenter);
        headline->setContentsMargins(static_cast<int>(Spacing::xl), 0, static_cast<int>(Spacing::xl), 0);
        top->addWidget(headline);
        if (content.subtitle) {
            auto* subtitle = wrappedLabel(*content.subtitle, context.font(DesignTokens::TypeRole::meta), this);
            subtitle->setObjectName("introPoster.subtitle");
            subtitle->setAlignment(Qt::AlignHCenter);
            subtitle->setContentsMargins(static_cast<int>(Spacing::xl), 0, static_cast<int>(Spacing::xl), 0);
            setTextColor(subtitle, secondary);
            top->addWidget(subtitle);
        }
    }
    top->addStretch(1);
    layout->addLayout(top, 1);

    auto* bottom = new QVBoxLayout;
    bottom->setSpacing(static_cast<int>(Spacing::md));
    bottom->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen), 0);
    QFont titleFont = context.font(DesignTokens::TypeRole::screenTitle);
    titleFont.setWeight(QFont::DemiBold);
    auto* title = wrappedLabel(content.title, titleFont, this);
    title->setObjectName("introPoster.title");
    bottom->addWidget(title);
    auto* body = wrappedLabel(content.bodyText, context.font(DesignTokens::TypeRole::body), this);
    body->setObjectName("introPoster.body");
    setTextColor(body, secondary);
    bottom->addWidget(body);
    layout->addLayout(bottom);
}

PageDotsView::PageDotsView(PageContext& context, int current, int count, QWidget* parent)
    : QWidget(parent), m_context(context), m_current(current), m_count(std::max(1, count))
{
    setFixedHeight(8);
    setMinimumWidth(m_count * 16);
    setAccessibleName(QStringLiteral("%1 / %2").arg(current).arg(count));
}

std::optional<int> PageDotsView::pageAt(int x) const
{
    // Each dot takes the 16-point column it is centred in.
    const int rowWidth = m_count * 8 + (m_count - 1) * 8;
    const int left = (width() - rowWidth) / 2 - 4;
    if (x < left || x >= left + m_count * 16)
        return std::nullopt;
    return (x - left) / 16 + 1;
}

void PageDotsView::mouseReleaseEvent(QMouseEvent* event)
{
    if (const auto page = pageAt(static_cast<int>(event->position().x())); page && *page != m_current) {
        event->accept();
        emit pageChosen(*page);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void PageDotsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int rowWidth = m_count * 8 + (m_count - 1) * 8;
    const int left = (width() - rowWidth) / 2;
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor other = ThemeColors::withOpacity(m_context.color(DynamicColor::labelSecondary()), 0.35);
    for (int i = 1; i <= m_count; ++i) {
        painter.setBrush(i == m_current ? accent : other);
        painter.drawEllipse(QRectF(left + (i - 1) * 16, 0, 8, 8));
    }
}

} // namespace VeltraneUI
