/*
 * Stacks a symbol, a title and the optional parts in a column centred in the widget. The layout is
 * built once in the constructor; the symbol's picture is made in refresh(), which the page context
 * is given to call, so that it is drawn in the context's current colours.
 */
#include "Kit/UnavailableNoticeView.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {
constexpr int symbolSide = 48;
}

UnavailableNoticeView::UnavailableNoticeView(PageContext& context, const QString& title, std::string systemImage,
                                             std::optional<QString> description, std::optional<DynamicColor> iconTint,
                                             QWidget* actions, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_systemImage(std::move(systemImage)),
      m_iconTint(iconTint),
      m_symbol(new QLabel(this)),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, title, this))
{
    m_symbol->setObjectName("symbol");
    m_title->setObjectName("title");
    m_title->setTint(iconTint);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(static_cast<int>(Spacing::sm));
    // This stretch and its equal at the end share the spare height, which keeps the content in the
    // middle.
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    if (description) {
        auto* text = new RoleLabelView(context, DesignTokens::TypeRole::body, *description, this);
        text->setObjectName("description");
        text->setTone(RoleLabelView::Tone::secondary);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignHCenter);
        layout->addWidget(text);
    }
    if (actions != nullptr) {
        // Reparenting makes the notice own the actions, so they are deleted with it.
        actions->setParent(this);
        layout->addWidget(actions, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    m_context.follow(this, [this] { refresh(); });
}

void UnavailableNoticeView::refresh()
{
    // A tint needs our own drawing, since icon() may return the desktop theme's icon, which does
    // not take the colour.
    const QIcon icon = m_iconTint ? SymbolIcons::tintedIcon(m_systemImage, m_context.color(*m_iconTint))
                                  : SymbolIcons::icon(m_systemImage, m_context.color(DynamicColor::labelSecondary()));
    m_symbol->setPixmap(icon.pixmap(symbolSide, symbolSide));
}

} // namespace VeltraneUI
