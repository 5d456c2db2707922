#include "DayPresentationViews/AlmanacRowView.h"

#include "DayPresentation/AccessibleNamesCopy.h"
#include "DayPresentationViews/StyledTextView.h"
#include "DayPresentationViews/TapAreaView.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QRegularExpression>

#include <utility>

namespace VeltraneUI {

QString AlmanacRowView::shownText(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral(" · "), QStringLiteral("\u00A0· "));
    // A short bracketed part, such as a pillar's characters, is one unit: a line may break before or
    // after it, never inside it. A longer one, or one of words, wraps as any text does.
    static const QRegularExpression shortPart(QStringLiteral("[(\uFF08][^()\uFF08\uFF09\\s]{2,6}[)\uFF09]"));
    QString kept;
    kept.reserve(shown.size() + 8);
    qsizetype from = 0;
    for (const QRegularExpressionMatch& part : shortPart.globalMatch(shown)) {
        kept.append(QStringView(shown).mid(from, part.capturedStart() - from));
        const QString whole = part.captured();
        for (qsizetype i = 0; i < whole.size(); ++i) {
            // A bracket already holds to its neighbour; word joiners go between the characters inside.
            if (i > 1 && i < whole.size() - 1 && !whole.at(i).isLowSurrogate())
                kept.append(QChar(0x2060));
            kept.append(whole.at(i));
        }
        from = part.capturedEnd();
    }
    kept.append(QStringView(shown).mid(from));
    return kept;
}

bool AlmanacRowView::refill(DisplayItem item)
{
    if (item.kind != m_item.kind || item.isUncertainTranslation != m_item.isUncertainTranslation)
        return false;
    m_item = std::move(item);
    m_text->setText(shownText(m_item.text));
    nameArea();
    return true;
}

void AlmanacRowView::nameArea()
{
    // A row that opens its derivation is a button, read as its text and its badge show.
    auto* area = findChild<TapAreaView*>(QStringLiteral("rowArea"), Qt::FindDirectChildrenOnly);
    if (!area)
        return;
    const auto* badge = area->findChild<QWidget*>(QStringLiteral("uncertainBadge"));
    area->setAccessibleName(QString::fromStdString(m_item.text) + (badge ? QStringLiteral(", ") + badge->accessibleName() : QString()));
}

AlmanacRowView::AlmanacRowView(PageContext& context, DisplayItem item, Click click,
                               std::function<void(const DisplayItem&)> onProvenance, QWidget* parent)
    : QWidget(parent), m_context(context), m_item(std::move(item))
{
    const bool interpretive = m_item.kind == DesignTokens::ContentKind::interpretive;
    const bool pushes = click == Click::pushes;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* area = interpretive ? new TapAreaView(this) : new QWidget(this);
    area->setObjectName(QStringLiteral("rowArea"));
    // A button would keep the width of its text on one line; the row wraps to its column instead.
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    outer->addWidget(area);
    auto* line = new QHBoxLayout(area);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);

    auto* text = new StyledTextView(context, TextStyle::body, shownText(m_item.text), area);
    text->setObjectName(QStringLiteral("text"));
    text->wraps();
    TapAreaView::passClicksThrough(*text);
    line->addWidget(text, 1);
    m_text = text;

    if (m_item.isUncertainTranslation) {
        auto* badge = new StyledTextView(context, TextStyle::caption2, QStringLiteral("?"), area);
        badge->setObjectName(QStringLiteral("uncertainBadge"));
        badge->weight(QFont::Bold);
        badge->setAccessibleName(qText(AccessibleNamesCopy::uncertainTranslation(context.language())));
        TapAreaView::passClicksThrough(*badge);
        context.follow(badge, [&context, badge] {
            QColor outline = context.color(context.theme().accent());
            outline.setAlphaF(outline.alphaF() * 0.6F);
            badge->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 7px; padding: 1px 4px;")
                                     .arg(outline.name(QColor::HexArgb)));
        });
        line->addWidget(badge, 0, Qt::AlignVCenter);
    }
    line->addStretch();

    if (interpretive) {
        auto* symbol = new QLabel(area);
        symbol->setObjectName(QStringLiteral("trailingSymbol"));
        symbol->setProperty("systemImage", pushes ? "chevron.right" : "info.circle");
        symbol->setFixedSize(13, 13);
        TapAreaView::passClicksThrough(*symbol);
        context.follow(symbol, [&context, symbol, pushes] {
            const QColor ink = context.color(DynamicColor::labelSecondary());
            symbol->setPixmap(SymbolIcons::tintedIcon(pushes ? "chevron.right" : "info.circle", ink).pixmap(13, 13));
        });
        line->addWidget(symbol, 0, Qt::AlignVCenter);
        area->setMinimumHeight(44);
        area->setAccessibleDescription(qText(AccessibleNamesCopy::viewDerivation(context.language())));
        connect(static_cast<TapAreaView*>(area), &QAbstractButton::clicked, this, [this, onProvenance] {
            if (onProvenance)
                onProvenance(m_item);
        });
        nameArea();
    }
}

} // namespace VeltraneUI
