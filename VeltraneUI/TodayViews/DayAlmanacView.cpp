#include "TodayViews/DayAlmanacView.h"

#include "DayPresentationViews/AlmanacRowView.h"
#include "DayPresentationViews/FlowLayout.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SurfaceCardView.h"
#include "TodayViews/AlmanacBlockView.h"
#include "TodayViews/AlmanacContainerView.h"
#include "TodayViews/GradePillsView.h"
#include "TodayViews/HourChipsView.h"
#include "Today/NowMarksTimer.h"
#include "Today/TodayScreen.h"
#include "TodayViews/ProvenanceSheet.h"
#include "TodayViews/ShapeButtonView.h"
#include "TodayViews/YiJiColumnsView.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace VeltraneUI {

namespace {

QString blockName(DayDetail::Block block)
{
    switch (block) {
    case DayDetail::Block::grade: return QStringLiteral("block-grade");
    case DayDetail::Block::yiji: return QStringLiteral("block-yiji");
    case DayDetail::Block::clash: return QStringLiteral("block-clash");
    case DayDetail::Block::hours: break;
    }
    return QStringLiteral("block-hours");
}

bool sameYiJiColumn(const YiJiColumns::Column& a, const YiJiColumns::Column& b)
{
    return a.title == b.title && a.showsEmptyMark == b.showsEmptyMark && a.rows == b.rows;
}

// Whether a block of `a` draws what the same block of `b` draws.
bool sameBlockContent(DayDetail::Block block, const DayAlmanac& a, const DayAlmanac& b)
{
    switch (block) {
    case DayDetail::Block::grade: return a.grade.pills == b.grade.pills && a.grade.accessibleLabel == b.grade.accessibleLabel;
    case DayDetail::Block::yiji: return sameYiJiColumn(a.yiji.good, b.yiji.good) && sameYiJiColumn(a.yiji.bad, b.yiji.bad);
    case DayDetail::Block::clash: return a.clash == b.clash;
    case DayDetail::Block::hours: return a.hours.chips == b.hours.chips && a.hours.nowWord == b.hours.nowWord;
    }
    return false;
}

bool sameBlockKinds(const std::vector<DayAlmanac::Block>& a, const std::vector<DayAlmanac::Block>& b)
{
    return std::ranges::equal(a, b, [](const DayAlmanac::Block& x, const DayAlmanac::Block& y) { return x.kind == y.kind; });
}

// Whether everything around the blocks is drawn the same: the container, the blocks' order and the
// advanced section. A block whose head differs is replaced on its own.
bool sameFrame(const DayAlmanac& a, const DayAlmanac& b, bool advancedExpanded)
{
    if (a.sourceLabel != b.sourceLabel || a.sourceName != b.sourceName || a.basisLabel != b.basisLabel
        || a.verification != b.verification || !sameBlockKinds(a.blocks, b.blocks) || a.advancedTitle != b.advancedTitle)
        return false;
    return !advancedExpanded
           || (a.advanced == b.advanced && a.spirits == b.spirits && a.rawGrade == b.rawGrade && a.fullSpiritsLink == b.fullSpiritsLink);
}

} // namespace

DayAlmanacView::DayAlmanacView(PageContext& context, DayPresentation presentation, NowMarksTimer& now, Options options,
                               QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_presentation(std::move(presentation)),
      m_now(now),
      m_options(options),
      m_advancedExpanded(options.advancedExpanded),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("dayAlmanac"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_now, &NowMarksTimer::nowChanged, this, &DayAlmanacView::rebuild);
    connect(&m_context, &PageContext::languageChanged, this, &DayAlmanacView::rebuild);
    rebuild();
}

DayAlmanacView::~DayAlmanacView() = default;

void DayAlmanacView::setPresentation(DayPresentation presentation)
{
    m_presentation = std::move(presentation);
    rebuild();
}

void DayAlmanacView::setAdvancedExpanded(bool expanded)
{
    if (std::exchange(m_advancedExpanded, expanded) != expanded)
        rebuild();
}

void DayAlmanacView::openProvenance(const DisplayItem& item)
{
    if (m_provenanceSheet)
        m_provenanceSheet->close();
    auto* sheet = new ProvenanceSheet(m_context, item, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_provenanceSheet = sheet;
    sheet->open();
}

void DayAlmanacView::openSourceNote()
{
    if (m_sourceNoteSheet)
        m_sourceNoteSheet->close();
    auto* sheet = new SourceNoteSheet(m_context, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sourceNoteSheet = sheet;
    sheet->open();
}

void DayAlmanacView::rebuild()
{
    DayAlmanac content = DayAlmanac::make(m_presentation, m_context.policy().productRegion(), m_context.language(),
                                          {
                                              .yiJiExpanded = m_yiJiExpanded,
                                              .currentHour = DayDetail::currentHourIndex(m_presentation.civilDate, m_now.now(), m_now.timeZone()),
                                              .offersTerms = m_options.offersTerms,
                                              .offersFullSpirits = m_options.offersFullSpirits,
                                              .isToday = TodayScreen::isTodayIn(m_presentation.civilDate, m_now.now(),
                                                                                m_context.policy()),
                                          });
    // Another day in the same frame keeps the card and replaces only the blocks that differ.
    if (m_card != nullptr && m_blockViews.size() == content.blocks.size() && m_builtExpanded == m_advancedExpanded
        && sameFrame(content, m_content, m_advancedExpanded)) {
        const DayAlmanac old = std::exchange(m_content, std::move(content));
        auto* column = static_cast<QVBoxLayout*>(m_blocks->layout());
        for (std::size_t i = 0; i < m_content.blocks.size(); ++i) {
            const DayAlmanac::Block& block = m_content.blocks[i];
            // A new head (the yi-ji block's "Show all" comes and goes with the day's lists) needs a new block.
            const bool sameHead = block == old.blocks[i];
            if (sameHead && sameBlockContent(block.kind, m_content, old))
                continue;
            if (sameHead && refillInPlace(block.kind))
                continue;
            AlmanacBlockView* view = blockView(block);
            delete column->replaceWidget(m_blockViews[i], view);
            m_blockViews[i]->hide();
            m_blockViews[i]->setParent(nullptr);
            m_blockViews[i]->deleteLater();
            m_blockViews[i] = view;
        }
        return;
    }
    m_content = std::move(content);
    if (m_card != nullptr) {
        // The old card may be the sender of the click that led here: unhook it now, delete it later.
        m_layout->removeWidget(m_card);
        m_card->hide();
        m_card->setParent(nullptr);
        m_card->deleteLater();
    }
    m_blockViews.clear();
    m_hourChips = nullptr;
    m_gradePills = nullptr;
    m_clashRow = nullptr;
    m_yiJiColumns = nullptr;
    m_builtExpanded = m_advancedExpanded;
    m_blocks = new QWidget;
    m_blocks->setObjectName(QStringLiteral("blocks"));
    auto* column = new QVBoxLayout(m_blocks);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const DayAlmanac::Block& block : m_content.blocks) {
        m_blockViews.push_back(blockView(block));
        column->addWidget(m_blockViews.back());
    }
    column->addWidget(advancedSection(m_blocks));

    m_card = new AlmanacContainerView(m_context,
                                      {
                                          .sourceLabel = qText(m_content.sourceLabel),
                                          .sourceName = qText(m_content.sourceName),
                                          .basisLabel = qText(m_content.basisLabel),
                                          .verification = qText(m_content.verification),
                                      },
                                      m_blocks, this);
    m_card->setObjectName(QStringLiteral("card"));
    connect(m_card, &AlmanacContainerView::basisRequested, this, &DayAlmanacView::openSourceNote);
    m_layout->addWidget(m_card);
}

bool DayAlmanacView::refillInPlace(DayDetail::Block block)
{
    switch (block) {
    case DayDetail::Block::grade: return m_gradePills != nullptr && m_gradePills->refill(m_context, m_content.grade);
    case DayDetail::Block::clash: return m_clashRow != nullptr && m_clashRow->refill(m_content.clash);
    case DayDetail::Block::hours: return m_hourChips != nullptr && m_hourChips->refill(m_context, m_content.hours);
    case DayDetail::Block::yiji:
        if (m_yiJiColumns == nullptr)
            return false;
        m_yiJiColumns->refill(m_content.yiji);
        return true;
    }
    return false;
}

AlmanacBlockView* DayAlmanacView::blockView(const DayAlmanac::Block& block)
{
    std::optional<QString> trailingLabel;
    if (block.trailing)
        trailingLabel = qText(block.trailing->label);
    QWidget* content = blockContent(block, nullptr);
    if (block.kind == DayDetail::Block::hours)
        m_hourChips = static_cast<HourChipsView*>(content);
    else if (block.kind == DayDetail::Block::grade)
        m_gradePills = static_cast<GradePillsView*>(content);
    else if (block.kind == DayDetail::Block::clash)
        m_clashRow = static_cast<AlmanacRowView*>(content);
    else if (block.kind == DayDetail::Block::yiji)
        m_yiJiColumns = static_cast<YiJiColumnsView*>(content);
    auto* view = new AlmanacBlockView(m_context, qText(block.title), trailingLabel, content, m_blocks);
    view->setObjectName(blockName(block.kind));
    if (block.trailing)
        connect(view, &AlmanacBlockView::trailingRequested, this, [this, action = block.trailing->action] { trailing(action); });
    return view;
}

QWidget* DayAlmanacView::blockContent(const DayAlmanac::Block& block, QWidget* parent)
{
    switch (block.kind) {
    case DayDetail::Block::grade: return new GradePillsView(m_context, m_content.grade, parent);
    case DayDetail::Block::yiji:
        return new YiJiColumnsView(m_context, m_content.yiji, [this](const DisplayItem& item) { activity(item); }, parent);
    case DayDetail::Block::clash:
        return new AlmanacRowView(m_context, m_content.clash, AlmanacRowView::Click::explains,
                                  [this](const DisplayItem& item) { openProvenance(item); }, parent);
    case DayDetail::Block::hours: break;
    }
    return new HourChipsView(
        m_context, m_content.hours,
        [this](int index) {
            if (const auto item = DayAlmanac::hourTap(m_presentation, index))
                openProvenance(*item);
        },
        HourChipsView::standardChipHeight, parent);
}

QWidget* DayAlmanacView::advancedSection(QWidget* parent)
{
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("advanced"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SurfaceCardView::divider(m_context, section));

    auto* disclosure = new QToolButton(section);
    disclosure->setObjectName(QStringLiteral("disclosure"));
    disclosure->setText(qText(m_content.advancedTitle));
    disclosure->setAccessibleDescription(m_advancedExpanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    disclosure->setArrowType(m_advancedExpanded ? Qt::DownArrow : Qt::RightArrow);
    disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure->setAutoRaise(true);
    disclosure->setMinimumHeight(44);
    disclosure->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    disclosure->setCursor(Qt::PointingHandCursor);
    m_context.follow(disclosure, [this, disclosure] {
        QFont font = m_context.font(DesignTokens::TypeRole::groupLabel);
        disclosure->setFont(font);
        QPalette palette = m_context.palette();
        palette.setColor(QPalette::ButtonText, m_context.color(m_context.theme().accent()));
        disclosure->setPalette(palette);
    });
    connect(disclosure, &QToolButton::clicked, this, [this] {
        m_advancedExpanded = !m_advancedExpanded;
        rebuild();
    });
    layout->addWidget(disclosure);
    if (!m_advancedExpanded)
        return section;

    auto* body = new QWidget(section);
    body->setObjectName(QStringLiteral("advancedBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, static_cast<int>(Spacing::md));
    column->setSpacing(0);
    for (std::size_t i = 0; i < m_content.advanced.size(); ++i) {
        auto* row = new AlmanacRowView(m_context, m_content.advanced[i], AlmanacRowView::Click::explains,
                                       [this](const DisplayItem& item) { openProvenance(item); }, body);
        row->setObjectName(QStringLiteral("advancedRow-%1").arg(i));
        column->addWidget(row);
    }
    if (!m_content.spirits.empty()) {
        auto* chips = new QWidget(body);
        chips->setObjectName(QStringLiteral("spiritChips"));
        auto* flow = new FlowLayout(6, 6, chips);
        flow->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, 0);
        for (std::size_t i = 0; i < m_content.spirits.size(); ++i) {
            const DisplayItem& spirit = m_content.spirits[i];
            auto* chip = new ShapeButtonView(m_context, std::nullopt, chips);
            chip->setObjectName(QStringLiteral("spiritChip-%1").arg(i));
            chip->setAccessibleName(qText(spirit.text));
            chip->setMinimumHeight(44);
            chip->setPaint({.fill = m_context.theme().accent(), .fillOpacity = 0.08});
            auto* text = new StyledTextView(m_context, TextStyle::callout, qText(spirit.text), chip);
            ShapeButtonView::passClicksThrough(*text);
            auto* inner = new QHBoxLayout(chip);
            inner->setContentsMargins(static_cast<int>(Spacing::sm), static_cast<int>(Spacing::xs), static_cast<int>(Spacing::sm),
                                      static_cast<int>(Spacing::xs));
            inner->addWidget(text);
            connect(chip, &QAbstractButton::clicked, this, [this, spirit] { openProvenance(spirit); });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    if (m_content.rawGrade) {
        auto* raw = new StyledTextView(m_context, TextStyle::footnote, qText(*m_content.rawGrade), body);
        raw->setObjectName(QStringLiteral("rawGrade"));
        raw->color(DynamicColor::labelSecondary());
        raw->wraps();
        raw->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, 0);
        column->addWidget(raw);
    }
    if (m_content.fullSpiritsLink) {
        QPushButton* link = AlmanacBlockView::linkButton(m_context, qText(*m_content.fullSpiritsLink), body);
        link->setObjectName(QStringLiteral("fullSpirits"));
        connect(link, &QPushButton::clicked, this, &DayAlmanacView::fullSpiritsRequested);
        column->addWidget(link, 0, Qt::AlignLeft);
    }
    layout->addWidget(body);
    return section;
}

void DayAlmanacView::trailing(DayAlmanac::TrailingAction action)
{
    switch (action) {
    case DayAlmanac::TrailingAction::openGradeProvenance: openProvenance(m_presentation.grade); return;
    case DayAlmanac::TrailingAction::toggleYiJi:
        m_yiJiExpanded = !m_yiJiExpanded;
        rebuild();
        return;
    }
}

void DayAlmanacView::activity(const DisplayItem& item)
{
    const DayAlmanac::Tap tap = DayAlmanac::activityTap(item, m_options.offersTerms);
    if (tap.kind == DayAlmanac::Tap::Kind::term)
        emit termRequested(qText(tap.termKey));
    else
        openProvenance(tap.item);
}

} // namespace VeltraneUI
