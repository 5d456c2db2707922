#include "Kit/PageView.h"

#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

#include <QLocale>

namespace VeltraneUI {

PageView::PageView(PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setAutoFillBackground(true);
    m_context.follow(this, [this] { refresh(); });
}

void PageView::setTypesettingLanguage(QWidget& widget, Language language)
{
    const std::string_view identifier = typesettingIdentifier(language);
    widget.setLocale(QLocale(QString::fromLatin1(identifier.data(), static_cast<qsizetype>(identifier.size()))));
    QFont font = widget.font();
    font.setFamilies(fontFamilies(FontDesign::standard, language, Digits::proportional));
    widget.setFont(font);
}

void PageView::refresh()
{
    setPalette(m_context.palette());
    setFont(m_context.font(DesignTokens::TypeRole::body));
    setTypesettingLanguage(*this, m_context.language());
}

} // namespace VeltraneUI
