#include "DayPresentationViews/FullSpiritsPage.h"

#include "DayPresentation/DetailPagesCopy.h"
#include "DayPresentationViews/StyledTextView.h"
#include "DayPresentationViews/TapAreaView.h"
#include "Foundation/ShippedCapabilities.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SurfaceCardView.h"
#include "Kit/SymbolIcons.h"

#include <CalendarCore/CalendarCoreError.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

// A small trailing chevron in a colour that follows the page.
QLabel* chevron(PageContext& context, std::optional<DynamicColor> color, QWidget* parent)
{
    auto* symbol = new QLabel(parent);
    symbol->setFixedSize(10, 10);
    context.follow(symbol, [&context, symbol, color] {
        const QColor ink = color ? context.color(*color) : context.palette().color(QPalette::WindowText);
        symbol->setPixmap(SymbolIcons::tintedIcon("chevron.right", ink).pixmap(10, 10));
    });
    TapAreaView::passClicksThrough(*symbol);
    return symbol;
}

} // namespace

FullSpiritsPage::FullSpiritsPage(PageContext& context, std::int64_t year, std::int64_t month, std::int64_t day,
                                 QWidget* parent)
    : PageView(context, parent), m_context(context), m_year(year), m_month(month), m_day(day)
{
    setWindowTitle(qText(DetailPagesCopy::navigationTitle(context.language())));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(16);
    auto* title = new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, windowTitle(), page);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setWordWrap(true);
    rows->addWidget(title);
    rows->addWidget(buildReferenceLink());
    rows->addWidget(buildItemCard());
    rows->addWidget(buildFooter());
    rows->addStretch();
    // The column takes the viewport's width and wraps its texts to it, never wider.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
}

QWidget* FullSpiritsPage::buildReferenceLink()
{
    const Language language = m_context.language();
    auto* link = new TapAreaView;
    link->setObjectName(QStringLiteral("referenceLink"));
    auto* line = new QHBoxLayout(link);
    line->setContentsMargins(0, 0, 0, 0);
    auto* reference = new StyledTextView(m_context, TextStyle::footnote, qText(DetailPagesCopy::referenceLine(language)), link);
    reference->color(DynamicColor::labelSecondary()).wraps();
    auto* derivation = new StyledTextView(m_context, TextStyle::footnote, qText(DetailPagesCopy::derivationLink(language)), link);
    derivation->color(DynamicColor::labelSecondary());
    for (QWidget* text : {static_cast<QWidget*>(reference), static_cast<QWidget*>(derivation)})
        TapAreaView::passClicksThrough(*text);
    line->addWidget(reference, 1);
    line->addWidget(derivation, 0, Qt::AlignVCenter);
    QWidget* arrow = chevron(m_context, DynamicColor::labelSecondary(), link);
    line->addWidget(arrow, 0, Qt::AlignVCenter);
    link->setAccessibleName(reference->text() + (ShippedCapabilities::sourcesPage ? QStringLiteral(", ") + derivation->text() : QString()));
    connect(link, &QAbstractButton::clicked, this, &FullSpiritsPage::sourcesRequested);
    // Until the sources page exists the reference stays as text, with nothing to follow.
    derivation->setVisible(ShippedCapabilities::sourcesPage);
    arrow->setVisible(ShippedCapabilities::sourcesPage);
    link->setEnabled(ShippedCapabilities::sourcesPage);
    return link;
}

QWidget* FullSpiritsPage::buildItemCard()
{
    auto* card = new SurfaceCardView(m_context, SurfaceCardView::ThemeSurface{});
    card->setObjectName(QStringLiteral("itemCard"));
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    std::vector<FullSpirits::Item> items;
    try {
        items = FullSpirits::items(m_year, m_month, m_day, m_context.policy());
    } catch (const CalendarCore::CalendarCoreError&) {
        // A day outside the supported years shows an empty card; the links stay as on any day.
    }
    for (const FullSpirits::Item& item : items) {
        if (rows->count() > 0) {
            rows->addWidget(SurfaceCardView::divider(m_context, card));
        }
        auto* row = new TapAreaView(card);
        row->setObjectName(QStringLiteral("row-") + qText(FullSpirits::rawValue(item.row)));
        auto* parts = new QVBoxLayout(row);
        parts->setContentsMargins(12, 10, 12, 10);
        parts->setSpacing(6);
        auto* header = new QHBoxLayout;
        auto* title = new StyledTextView(m_context, TextStyle::subheadline, QString::fromStdString(item.title), row);
        title->color(DynamicColor::labelSecondary());
        auto* value = new StyledTextView(m_context, TextStyle::body, QString::fromStdString(item.value), row);
        value->setObjectName(QStringLiteral("value"));
        value->weight(QFont::Medium).wraps();
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        header->addWidget(title, 0, Qt::AlignTop);
        header->addWidget(value, 1, Qt::AlignTop);
        parts->addLayout(header);
        std::vector<QWidget*> texts{title, value};
        if (item.plain) {
            auto* plain = new StyledTextView(m_context, TextStyle::footnote, QString::fromStdString(*item.plain), row);
            plain->setObjectName(QStringLiteral("plain"));
            plain->color(DynamicColor::labelSecondary()).wraps();
            parts->addWidget(plain);
            texts.push_back(plain);
        }
        auto* source = new StyledTextView(m_context, TextStyle::footnote, QString::fromStdString(item.source), row);
        source->setObjectName(QStringLiteral("source"));
        source->color(DynamicColor::labelSecondary()).wraps();
        source->setVisible(false);
        parts->addWidget(source);
        texts.push_back(source);
        for (QWidget* text : texts)
            TapAreaView::passClicksThrough(*text);
        // Read as it shows; the source it opens is read when it shows.
        row->setAccessibleName(title->text() + QStringLiteral(", ") + value->text()
                               + (item.plain ? QStringLiteral(", ") + QString::fromStdString(*item.plain) : QString()));
        const FullSpirits::Row key = item.row;
        connect(row, &QAbstractButton::clicked, this, [this, key] { toggle(key); });
        rows->addWidget(row);
    }
    return card;
}

void FullSpiritsPage::toggle(FullSpirits::Row row)
{
    auto* area = findChild<QWidget*>(QStringLiteral("row-") + qText(FullSpirits::rawValue(row)));
    if (!area)
        return;
    const bool open = !m_expanded.contains(row);
    if (open)
        m_expanded.insert(row);
    else
        m_expanded.erase(row);
    area->findChild<QWidget*>(QStringLiteral("source"))->setVisible(open);
}

QWidget* FullSpiritsPage::buildFooter()
{
    const Language language = m_context.language();
    const Labels labels{.language = language};
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("footer"));
    auto* parts = new QVBoxLayout(footer);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(6);
    auto* reference = new StyledTextView(m_context, TextStyle::footnote, qText(labels.referenceNote()), footer);
    reference->setObjectName(QStringLiteral("referenceNote"));
    reference->color(DynamicColor::labelSecondary()).wraps();
    auto* cultural = new StyledTextView(m_context, TextStyle::footnote, qText(labels.culturalNote()), footer);
    cultural->setObjectName(QStringLiteral("culturalNote"));
    cultural->color(DynamicColor::labelSecondary()).wraps();
    auto* link = new TapAreaView(footer);
    link->setObjectName(QStringLiteral("footerSources"));
    auto* line = new QHBoxLayout(link);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* text = new StyledTextView(m_context, TextStyle::footnote, qText(DetailPagesCopy::sourcesLink(language)), link);
    TapAreaView::passClicksThrough(*text);
    line->addWidget(text);
    link->setAccessibleName(text->text());
    line->addWidget(chevron(m_context, std::nullopt, link), 0, Qt::AlignVCenter);
    line->addStretch();
    link->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(link, &QAbstractButton::clicked, this, &FullSpiritsPage::sourcesRequested);
    link->setVisible(ShippedCapabilities::sourcesPage);
    parts->addWidget(reference);
    parts->addWidget(cultural);
    parts->addWidget(link, 0, Qt::AlignLeft);
    return footer;
}

} // namespace VeltraneUI
