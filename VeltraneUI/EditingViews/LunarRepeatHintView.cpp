#include "EditingViews/LunarRepeatHintView.h"

#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace VeltraneUI {

LunarRepeatHintView::LunarRepeatHintView(QWidget* parent)
    : QPushButton(parent), m_text(new QLabel), m_chevron(new QLabel)
{
    setObjectName(QStringLiteral("lunarRepeatHint"));
    setAutoDefault(false);
    setDefault(false);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    m_text->setTextFormat(Qt::PlainText);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(4);
    for (QLabel* part : {m_text, m_chevron}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);   // the button takes the click
        part->setForegroundRole(QPalette::WindowText);          // not the button's text colour
        line->addWidget(part);
    }
}

void LunarRepeatHintView::present(const QString& text, const QFont& font, const QColor& accent, int chevronSize)
{
    m_text->setText(text);
    setAccessibleName(text);
    m_text->setFont(font);
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::WindowText, accent);
    m_text->setPalette(colours);
    m_chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", accent).pixmap(chevronSize, chevronSize));
    // A button sizes itself by its own text, which this one keeps in its labels.
    setMinimumSize(layout()->sizeHint());
}

} // namespace VeltraneUI
