#include "Kit/WindowTheming.h"

#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace VeltraneUI {

namespace {

// Marks a window whose palette the theming gave it.
constexpr const char* themedWindowKey = "veltraneThemedWindow";

// The desktop style draws a check box's or radio button's box in a shade barely off the page (1.1-1.9:1);
// as a control of its own it is edged so that it stands at 3:1 against the page and the rows.
class LegibleBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if ((element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !option || !painter)
            return;
        const QPalette& colours = option->palette;
        const QColor edge = ThemeColors::legible(colours.color(QPalette::Dark),
                                                 {colours.color(QPalette::Window), colours.color(QPalette::Base),
                                                  colours.color(QPalette::Button)},
                                                 3.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(edge, 1.0));
        painter->setBrush(Qt::NoBrush);
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (element == PE_IndicatorRadioButton)
            painter->drawEllipse(box);
        else
            painter->drawRoundedRect(box, 2, 2);
        painter->restore();
    }
};

} // namespace

WindowTheming::WindowTheming(PageContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    if (!dynamic_cast<LegibleBoxStyle*>(QApplication::style()))
        QApplication::setStyle(new LegibleBoxStyle(QStyleFactory::create(QApplication::style()->name())));
    QCoreApplication::instance()->installEventFilter(this);
    // Menus and drop-down lists start from the palette the application keeps for menus: a menu whose
    // palette a style sheet resets, and the rows a drop-down list draws as menu rows, take it.
    themeMenus();
    connect(&m_context, &PageContext::changed, this, [this] {
        const QPalette colours = m_context.palette();
        themeMenus();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->property(themedWindowKey).toBool())
                window->setPalette(colours);
    });
}

void WindowTheming::themeMenus()
{
    // Setting it tells the application its palette changed, which changes the context again: only a
    // palette that differs is set.
    const QPalette colours = m_context.palette();
    if (m_menuPalette && *m_menuPalette == colours)
        return;
    m_menuPalette = colours;
    QApplication::setPalette(colours, "QMenu");
}

bool WindowTheming::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish)
        if (auto* window = qobject_cast<QWidget*>(watched);
            window && window->isWindow()
            && (!window->testAttribute(Qt::WA_SetPalette) || window->property(themedWindowKey).toBool())) {
            window->setProperty(themedWindowKey, true);
            window->setPalette(m_context.palette());
        }
    return QObject::eventFilter(watched, event);
}

} // namespace VeltraneUI
