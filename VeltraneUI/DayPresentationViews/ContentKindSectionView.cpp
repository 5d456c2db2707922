#include "DayPresentationViews/ContentKindSectionView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"

#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

std::optional<DynamicColor> fillOf(PageContext& context, DesignTokens::ContentKind kind)
{
    if (kind == DesignTokens::ContentKind::interpretive)
        return context.theme().surface();
    return std::nullopt;
}

} // namespace

ContentKindSectionView::ContentKindSectionView(PageContext& context, DesignTokens::ContentKind kind,
                                               const QString& title, QWidget* parent)
    : SurfaceCardView(context, fillOf(context, kind), parent), m_kind(kind), m_column(new QVBoxLayout(this))
{
    const bool interpretive = kind == DesignTokens::ContentKind::interpretive;
    const int padding = interpretive ? static_cast<int>(Spacing::card) : 0;
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(static_cast<int>(Spacing::sm));
    auto* header = new StyledTextView(context, TextStyle::subheadline, title, this);
    header->setObjectName(QStringLiteral("sectionTitle"));
    header->weight(QFont::DemiBold).color(DynamicColor::labelSecondary()).wraps();
    header->setAccessibleDescription(QStringLiteral("heading"));
    m_column->addWidget(header);
    if (interpretive)
        setLeadingRule(context.theme().accent(), 0.3, 2);
}

void ContentKindSectionView::addContent(QWidget* content)
{
    content->setParent(this);
    m_column->addWidget(content);
}

} // namespace VeltraneUI
