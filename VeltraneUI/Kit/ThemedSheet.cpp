#include "Kit/ThemedSheet.h"

#include "Foundation/DynamicColor.h"

#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/ScreenRoom.h"

#include <QColor>
#include <QVBoxLayout>

namespace VeltraneUI {

ThemedSheet::ThemedSheet(PageContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_layout(new QVBoxLayout(this))
{
    setWindowModality(Qt::WindowModal);
    setMinimumSize(minimumSheetSize);
    resize(idealSheetSize);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_context.follow(this, [this] { refresh(); });
}

void ThemedSheet::setContent(QWidget* content)
{
    if (m_content != nullptr) {
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_layout->addWidget(content);
}

void ThemedSheet::showSaving(bool saving, std::initializer_list<QWidget*> held)
{
    for (QWidget* widget : held)
        widget->setEnabled(!saving);
    if (saving)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void ThemedSheet::setVisible(bool visible)
{
    // Fitted before the dialog places itself, so that it centres the size it shows at.
    if (visible && !isVisible())
        ScreenRoom::fit(*this, QSize(0, 0));
    QDialog::setVisible(visible);
}

void ThemedSheet::refresh()
{
    // Window is the palette's paper with every palette but the system one, which keeps the desktop's.
    setPalette(m_context.palette());
    setFont(m_context.font(DesignTokens::TypeRole::body));
    PageView::setTypesettingLanguage(*this, m_context.language());
}

void paintSegments(PageContext& context, QWidget* row)
{
    context.follow(row, [&context, row] {
        const QColor accent = context.color(context.theme().accent());
        const QColor onAccent = context.color(context.theme().onAccent());
        // The others are drawn in the accent on the sheet's own paper, so that none glares in the dark.
        row->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 6px; color: %1; background-color: transparent;"
                                          " border: 1px solid %1; border-radius: 3px; }"
                                          "QPushButton:checked { background-color: %1; color: %2; }"
                                          "QPushButton:disabled { color: %3; border-color: %3; }")
                               .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb),
                                    context.color(DynamicColor::labelSecondary()).name(QColor::HexArgb)));
    });
}

} // namespace VeltraneUI
