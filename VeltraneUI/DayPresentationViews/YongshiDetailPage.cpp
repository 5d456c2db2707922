#include "DayPresentationViews/YongshiDetailPage.h"

#include "DayPresentation/DetailPagesCopy.h"
#include "Foundation/ShippedCapabilities.h"
#include "DayPresentation/RuleChainCopy.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SurfaceCardView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/VeltraneFont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

QVBoxLayout* column(QWidget* owner, double spacing, int margin = 0)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(static_cast<int>(spacing));
    return layout;
}

// The disclosure indicator: the chevron points down while the card is open.
QIcon chevron(const QColor& color, bool open)
{
    const QIcon right = SymbolIcons::tintedIcon("chevron.right", color);
    if (!open)
        return right;
    return QIcon(right.pixmap(32, 32).transformed(QTransform().rotate(90), Qt::SmoothTransformation));
}

} // namespace

YongshiDetailPage::YongshiDetailPage(PageContext& context, AlmanacRuleChain::Entry entry, QWidget* parent)
    : PageView(context, parent), m_context(context), m_entry(std::move(entry))
{
    const Language language = context.language();
    setWindowTitle(qText(m_entry.title));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(false);
    auto* rows = column(page, Spacing::lg, static_cast<int>(Spacing::screen));

    auto* title = new StyledTextView(context, TextStyle::title2, qText(m_entry.title), page);
    title->setObjectName(QStringLiteral("title"));
    title->weight(QFont::DemiBold).wraps();
    title->setAccessibleDescription(QStringLiteral("heading"));
    rows->addWidget(title);

    auto* reference = new QWidget(page);
    auto* referenceColumn = column(reference, 0);
    auto* referenceLine = new StyledTextView(context, TextStyle::footnote, qText(RuleChainCopy::referenceLine(language)), reference);
    referenceLine->setObjectName(QStringLiteral("referenceLine"));
    referenceLine->color(DynamicColor::labelSecondary()).wraps();
    referenceColumn->addWidget(referenceLine);
    referenceColumn->addWidget(sourcesButton(qText(DetailPagesCopy::aboutSourcesText(language)), ButtonFrame::flat, "referenceSources"), 0,
                               Qt::AlignAbsolute | Qt::AlignLeft);
    rows->addWidget(reference);

    if (QWidget* plain = buildPlainBlock())
        rows->addWidget(plain);
    rows->addWidget(buildVerdictCard());
    if (!m_entry.steps.empty())
        rows->addWidget(buildDerivationCard());
    if (m_entry.medicalDisclaimer) {
        auto* disclaimer = new StyledTextView(context, TextStyle::caption, qText(*m_entry.medicalDisclaimer), page);
        disclaimer->setObjectName(QStringLiteral("medicalDisclaimer"));
        disclaimer->color(DynamicColor::labelSecondary()).wraps();
        rows->addWidget(disclaimer);
    }
    rows->addWidget(buildClosingBlock());
    rows->addStretch();
    for (int i = 0; i < rows->count(); ++i) {
        if (QWidget* child = rows->itemAt(i)->widget())
            child->setParent(page);
    }
    // The column takes the viewport's width and wraps its texts to it, never wider.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    scroll->setWidget(page);
    scroll->viewport()->setAutoFillBackground(false);
}

QAbstractButton* YongshiDetailPage::sourcesButton(const QString& text, ButtonFrame frame, const char* name)
{
    auto* button = frame == ButtonFrame::bordered ? static_cast<QAbstractButton*>(new QPushButton(text))
                                                  : new QToolButton();
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    button->setLayoutDirection(Qt::RightToLeft);   // the chevron after the text; the alignment in the
                                                   // parent layout must then be absolute
    if (auto* tool = qobject_cast<QToolButton*>(button)) {
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setAutoRaise(true);
    }
    m_context.follow(button, [this, button] {
        const QColor accent = m_context.color(m_context.theme().accent());
        button->setIcon(SymbolIcons::tintedIcon("chevron.right", accent));
        button->setIconSize(QSize(10, 10));
        QFont font = textStyleFont(TextStyle::callout, FontDesign::standard, m_context.typeSize(), m_context.language());
        button->setFont(font);
        QPalette palette = m_context.palette();
        palette.setColor(QPalette::ButtonText, accent);
        palette.setColor(QPalette::WindowText, accent);
        button->setPalette(palette);
    });
    connect(button, &QAbstractButton::clicked, this, &YongshiDetailPage::sourcesRequested);
    button->setVisible(ShippedCapabilities::sourcesPage);
    return button;
}

QWidget* YongshiDetailPage::buildPlainBlock()
{
    const Language language = m_context.language();
    if (m_entry.plain.empty() && m_entry.regionalNames.empty() && !m_entry.editorialNotice)
        return nullptr;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("plainBlock"));
    auto* parts = column(block, Spacing::sm);
    if (!m_entry.plain.empty()) {
        auto* header = new StyledTextView(m_context, TextStyle::subheadline, qText(DetailPagesCopy::plainHeaderText(language)), block);
        header->setObjectName(QStringLiteral("plainHeader"));
        header->weight(QFont::DemiBold).color(DynamicColor::labelSecondary());
        header->setAccessibleDescription(QStringLiteral("heading"));
        auto* plain = new StyledTextView(m_context, TextStyle::body, qText(m_entry.plain), block);
        plain->setObjectName(QStringLiteral("plain"));
        plain->wraps();
        parts->addWidget(header);
        parts->addWidget(plain);
    }
    if (!m_entry.regionalNames.empty()) {
        QStringList names;
        for (const std::string& name : m_entry.regionalNames)
            names.append(QString::fromStdString(name));
        auto* row = new QWidget(block);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(static_cast<int>(Spacing::sm));
        auto* label = new StyledTextView(m_context, TextStyle::footnote, qText(DetailPagesCopy::regionalLabelText(language)), row);
        label->color(DynamicColor::labelSecondary());
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* value = new StyledTextView(m_context, TextStyle::footnote, names.join(QChar(0x3000)), row);
        value->setObjectName(QStringLiteral("regionalNames"));
        value->wraps();
        line->addWidget(label, 0, Qt::AlignTop);
        line->addWidget(value, 1, Qt::AlignTop);
        parts->addWidget(row);
    }
    if (m_entry.editorialNotice) {
        auto* notice = new StyledTextView(m_context, TextStyle::caption, qText(*m_entry.editorialNotice), block);
        notice->setObjectName(QStringLiteral("editorialNotice"));
        notice->color(DynamicColor::labelSecondary()).wraps();
        parts->addWidget(notice);
    }
    return block;
}

QWidget* YongshiDetailPage::buildVerdictCard()
{
    const Language language = m_context.language();
    auto* card = new SurfaceCardView(m_context, SurfaceCardView::ThemeSurface{});
    card->setObjectName(QStringLiteral("verdictCard"));
    auto* parts = column(card, Spacing::xs, static_cast<int>(Spacing::card));
    auto* heading = new StyledTextView(m_context, TextStyle::subheadline, qText(RuleChainCopy::verdictHeading(language)), card);
    heading->weight(QFont::DemiBold).color(DynamicColor::labelSecondary());
    heading->setAccessibleDescription(QStringLiteral("heading"));
    auto* verdict = new StyledTextView(m_context, TextStyle::headline,
                                       qText(RuleChainCopy::verdictLabel(m_entry.verdict, language)), card);
    verdict->setObjectName(QStringLiteral("verdict"));
    verdict->weight(QFont::DemiBold).color(m_context.theme().accent()).wraps();
    parts->addWidget(heading);
    parts->addWidget(verdict);
    if (m_entry.verdictNote) {
        auto* note = new StyledTextView(m_context, TextStyle::footnote, qText(*m_entry.verdictNote), card);
        note->setObjectName(QStringLiteral("verdictNote"));
        note->color(DynamicColor::labelSecondary()).wraps();
        parts->addWidget(note);
    }
    return card;
}

QWidget* YongshiDetailPage::buildDerivationCard()
{
    const Language language = m_context.language();
    auto* card = new SurfaceCardView(m_context, SurfaceCardView::ThemeSurface{});
    card->setObjectName(QStringLiteral("derivationCard"));
    auto* parts = column(card, 0, static_cast<int>(Spacing::card));

    auto* toggle = new QToolButton(card);
    toggle->setObjectName(QStringLiteral("derivationToggle"));
    toggle->setText(qText(DetailPagesCopy::derivationTitleText(language)));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setAutoRaise(true);
    toggle->setCheckable(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toggle->setLayoutDirection(Qt::RightToLeft);   // the indicator at the trailing end
    toggle->setStyleSheet(QStringLiteral("QToolButton { text-align: left; border: none; padding: 0; }"));
    m_toggle = toggle;
    parts->addWidget(toggle);

    auto* content = new QWidget(card);
    content->setObjectName(QStringLiteral("derivationContent"));
    auto* lines = column(content, 0);
    auto* intro = new StyledTextView(m_context, TextStyle::footnote, qText(RuleChainCopy::stepsIntro(language)), content);
    intro->color(DynamicColor::labelSecondary()).wraps();
    lines->addSpacing(static_cast<int>(Spacing::sm));
    lines->addWidget(intro);
    for (const AlmanacRuleChain::Step& step : m_entry.steps) {
        lines->addSpacing(static_cast<int>(Spacing::sm));
        lines->addWidget(SurfaceCardView::divider(m_context, content));
        lines->addSpacing(static_cast<int>(Spacing::sm));
        auto* stepView = new QWidget(content);
        stepView->setObjectName(QStringLiteral("step-%1").arg(step.index));
        auto* stepLines = column(stepView, Spacing::xs);
        const std::string header = RuleChainCopy::stepLabel(step.index, language) + " · " + step.originLabel;
        auto* head = new StyledTextView(m_context, TextStyle::caption, QString::fromStdString(header), stepView);
        head->setObjectName(QStringLiteral("stepHeader"));
        head->color(DynamicColor::labelSecondary()).wraps();
        auto* rule = new StyledTextView(m_context, TextStyle::callout, QString::fromStdString(step.ruleText), stepView);
        rule->setObjectName(QStringLiteral("stepRule"));
        rule->wraps();
        auto* effect = new StyledTextView(m_context, TextStyle::footnote, QString::fromStdString(step.effectLine), stepView);
        effect->setObjectName(QStringLiteral("stepEffect"));
        effect->color(DynamicColor::labelSecondary()).wraps();
        stepLines->addWidget(head);
        stepLines->addWidget(rule);
        stepLines->addWidget(effect);
        lines->addWidget(stepView);
    }
    parts->addWidget(content);
    m_derivation = content;

    m_context.follow(toggle, [this, toggle] {
        QFont font = textStyleFont(TextStyle::subheadline, FontDesign::standard, m_context.typeSize(), m_context.language());
        font.setWeight(QFont::DemiBold);
        toggle->setFont(font);
        const QColor accent = m_context.color(m_context.theme().accent());
        toggle->setIcon(chevron(accent, m_basisExpanded));
        toggle->setIconSize(QSize(12, 12));
        QPalette palette = m_context.palette();
        palette.setColor(QPalette::ButtonText, palette.color(QPalette::WindowText));
        toggle->setPalette(palette);
    });
    connect(toggle, &QToolButton::toggled, this, &YongshiDetailPage::setBasisExpanded);
    content->setVisible(false);
    return card;
}

void YongshiDetailPage::setBasisExpanded(bool expanded)
{
    if (!m_derivation || expanded == m_basisExpanded)
        return;
    m_basisExpanded = expanded;
    m_toggle->setChecked(expanded);
    m_derivation->setVisible(expanded);
    m_toggle->setIcon(chevron(m_context.color(m_context.theme().accent()), expanded));
}

QWidget* YongshiDetailPage::buildClosingBlock()
{
    const Language language = m_context.language();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("closingBlock"));
    auto* parts = column(block, Spacing::sm);
    auto* expectation = new StyledTextView(m_context, TextStyle::footnote, qText(m_entry.expectationNote), block);
    expectation->setObjectName(QStringLiteral("expectationNote"));
    expectation->color(DynamicColor::labelSecondary()).wraps();
    auto* cultural = new StyledTextView(m_context, TextStyle::caption, qText(Labels{.language = language}.culturalNote()), block);
    cultural->setObjectName(QStringLiteral("culturalNote"));
    cultural->color(DynamicColor::labelSecondary()).wraps();
    parts->addWidget(expectation);
    parts->addWidget(cultural);
    parts->addWidget(sourcesButton(qText(DetailPagesCopy::closingSourcesText(language)), ButtonFrame::bordered, "closingSources"), 0,
                     Qt::AlignAbsolute | Qt::AlignLeft);
    return block;
}

} // namespace VeltraneUI
