#pragma once

#include "Foundation/Language.h"

#include <QWidget>

namespace VeltraneUI {

class PageContext;

// A page of the window: it draws with the context's palette, body font and typesetting language,
// and follows every change of the context. Pages built on it add their own children.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(PageContext& context, QWidget* parent = nullptr);

    [[nodiscard]] PageContext& context() const noexcept { return m_context; }

    // Sets the language that text below `widget` is typeset in: its locale, and CJK glyphs from the
    // language's Noto CJK family.
    static void setTypesettingLanguage(QWidget& widget, Language language);

private:
    void refresh();

    PageContext& m_context;
};

} // namespace VeltraneUI
