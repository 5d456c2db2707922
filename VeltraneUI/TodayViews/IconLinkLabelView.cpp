#include "TodayViews/IconLinkLabelView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace VeltraneUI {

IconLinkLabelView::IconLinkLabelView(PageContext& context, const QString& title, std::string systemImage, DynamicColor color,
                                     double iconWidth, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_systemImage(std::move(systemImage)),
      m_color(color),
      m_iconWidth(iconWidth),
      m_symbol(new QLabel(this)),
      m_title(new StyledTextView(context, TextStyle::callout, title, this))
{
    m_symbol->setObjectName(QStringLiteral("symbol"));
    m_symbol->setAlignment(Qt::AlignCenter);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->wraps();
    m_title->color(color);
    setMinimumHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(Spacing::sm));
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    m_context.follow(this, [this] { refresh(); });
}

void IconLinkLabelView::refresh()
{
    const int width = static_cast<int>(std::lround(m_iconWidth * scaleFactor(m_context.typeSize())));
    const int side = m_title->fontMetrics().height();
    m_symbol->setFixedWidth(width);
    m_symbol->setPixmap(SymbolIcons::tintedIcon(m_systemImage, m_context.color(m_color)).pixmap(side, side));
}

} // namespace VeltraneUI
