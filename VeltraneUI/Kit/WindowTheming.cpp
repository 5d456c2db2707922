#include "Kit/WindowTheming.h"

#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace VeltraneUI {

namespace {

// Marks a window whose palette the theming gave it.
constexpr const char* themedWindowKey = "veltraneThemedWindow";

// The desktop style draws a check box's or radio button's box in a shade barely off the page (1.1-1.9:1);
// as a control of its own it is edged so that it stands at 3:1 against the page and the rows.
// It also draws the icons of buttons, tool buttons and menus at the user's text size, as their texts.
class LegibleBoxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // True when the factor changed.
    bool setIconScale(double scale)
    {
        if (scale == m_iconScale)
            return false;
        m_iconScale = scale;
        return true;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric != PM_ButtonIconSize && metric != PM_SmallIconSize && metric != PM_ToolBarIconSize)
            return size;
        return static_cast<int>(std::lround(size * m_iconScale));
    }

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

private:
    double m_iconScale = 1.0;
};

} // namespace

WindowTheming::WindowTheming(PageContext& context, QObject* parent) : QObject(parent), m_context(context)
{
    if (!dynamic_cast<LegibleBoxStyle*>(QApplication::style()))
        QApplication::setStyle(new LegibleBoxStyle(QStyleFactory::create(QApplication::style()->name())));
    QCoreApplication::instance()->installEventFilter(this);
    // Menus and drop-down lists start from the palette the application keeps for menus: a menu whose
    // palette a style sheet resets, and the rows a drop-down list draws as menu rows, take it.
    themeApplication();
    connect(&m_context, &PageContext::changed, this, [this] {
        const QPalette colours = m_context.palette();
        themeApplication();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->property(themedWindowKey).toBool())
                window->setPalette(colours);
    });
}

void WindowTheming::themeApplication()
{
    // Menus are windows of their own, which take the application's font for menus, not a page's; icons
    // are as large as the style says.
    const QFont font = m_context.font(DesignTokens::TypeRole::body);
    const bool newFont = QApplication::font("QMenu") != font;
    if (newFont)
        QApplication::setFont(font, "QMenu");
    auto* style = dynamic_cast<LegibleBoxStyle*>(QApplication::style());
    const bool newIcons = style && style->setIconScale(scaleFactor(m_context.typeSize()));
    if (newFont || newIcons)
        for (QWidget* widget : QApplication::allWidgets()) {
            // A menu shown before takes the font anew, and a button its size, once told of the change.
            const bool menu = newFont && qobject_cast<QMenu*>(widget);
            if (menu || (newIcons && qobject_cast<QAbstractButton*>(widget))) {
                QEvent changed(menu ? QEvent::ApplicationFontChange : QEvent::StyleChange);
                QCoreApplication::sendEvent(widget, &changed);
            }
        }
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
