#include "TodayViews/AlmanacBlockView.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SurfaceCardView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

QPushButton* AlmanacBlockView::linkButton(PageContext& context, const QString& text, QWidget* parent)
{
    auto* link = new QPushButton(text + QStringLiteral(" \u203A"), parent);
    link->setFlat(true);
    link->setMinimumHeight(44);
    link->setCursor(Qt::PointingHandCursor);
    context.follow(link, [&context, link] {
        link->setFont(context.font(DesignTokens::TypeRole::link));
        QPalette palette = context.palette();
        palette.setColor(QPalette::ButtonText, context.color(context.theme().accent()));
        link->setPalette(palette);
    });
    return link;
}

AlmanacBlockView::AlmanacBlockView(PageContext& context, const QString& title, std::optional<QString> trailing,
                                   QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, static_cast<int>(Spacing::md));
    layout->setSpacing(static_cast<int>(Spacing::sm));
    layout->addWidget(SurfaceCardView::divider(context, this));

    auto* row = new QHBoxLayout;
    auto* heading = new RoleLabelView(context, DesignTokens::TypeRole::groupLabel, title, this);
    heading->setObjectName(QStringLiteral("title"));
    heading->setTone(RoleLabelView::Tone::secondary);
    heading->setWordWrap(true);
    heading->setAccessibleDescription(QStringLiteral("heading"));
    row->addWidget(heading, 1, Qt::AlignVCenter);
    if (trailing) {
        row->addSpacing(static_cast<int>(Spacing::sm));
        QPushButton* link = linkButton(context, *trailing, this);
        link->setObjectName(QStringLiteral("trailing"));
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(link, &QPushButton::clicked, this, &AlmanacBlockView::trailingRequested);
        row->addWidget(link, 0, Qt::AlignVCenter);
    }
    layout->addLayout(row);
    content->setParent(this);
    layout->addWidget(content);
}

} // namespace VeltraneUI
