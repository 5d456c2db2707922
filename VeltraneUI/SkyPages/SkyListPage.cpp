#include "SkyPages/SkyListPage.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

constexpr int skySymbolSize = 12;

int skyPoints(double value)
{
    return static_cast<int>(value + 0.5);
}

void tintWithAccent(PageContext& context, QWidget* widget)
{
    context.follow(widget, [&context, widget] {
        QPalette palette = widget->palette();
        const QColor accent = context.color(context.theme().accent());
        palette.setColor(QPalette::ButtonText, accent);
        palette.setColor(QPalette::WindowText, accent);
        widget->setPalette(palette);
    });
}

} // namespace

PlainRowButton::PlainRowButton(QWidget* parent) : QAbstractButton(parent), m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void PlainRowButton::addItem(QWidget* item, int stretch)
{
    item->setAttribute(Qt::WA_TransparentForMouseEvents);
    item->setFocusPolicy(Qt::NoFocus);
    m_row->addWidget(item, stretch);
}

void PlainRowButton::addStretch()
{
    m_row->addStretch(1);
}

QAbstractButton* PlainRowButton::addSwitch(bool on, const QColor& tint)
{
    auto* toggle = new QCheckBox(this);
    toggle->setObjectName("switch");
    toggle->setChecked(on);
    toggle->setAccessibleName(accessibleName());
    QPalette palette = toggle->palette();
    palette.setColor(QPalette::Highlight, tint);
    toggle->setPalette(palette);
    addItem(toggle);
    // Only an assistive tool reaches the switch itself (it takes no mouse and no focus); the row
    // decides what the switch shows.
    connect(toggle, &QAbstractButton::toggled, this, [this, toggle, on](bool checked) {
        if (checked == on)
            return;
        toggle->setChecked(on);
        click();
    });
    return toggle;
}

void PlainRowButton::paintEvent(QPaintEvent*)
{
    // Plain style: only the keyboard focus is drawn; the row's own background stays.
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

SkyListPage::SkyListPage(PageContext& context, QWidget* parent)
    : PageView(context, parent),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, {}, this)),
      m_bar(new QHBoxLayout),
      m_layout(new QVBoxLayout(this)),
      m_list(context, *this, *m_layout)
{
    m_title->setObjectName("pageTitle");
    m_title->setWordWrap(true);
    const int margin = skyPoints(Spacing::screen);
    m_bar->setContentsMargins(margin, margin, margin, 0);
    m_bar->addWidget(m_title, 1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(m_bar);
}

void SkyListPage::setTitle(std::string_view title)
{
    m_title->setText(qText(title));
    setWindowTitle(qText(title));
}

QToolButton* SkyListPage::addToolbarButton(std::string_view systemImage)
{
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    tintWithAccent(context(), button);
    const std::string image(systemImage);
    context().follow(button, [this, button, image] {
        button->setIcon(SymbolIcons::tintedIcon(image, context().color(context().theme().accent())));
    });
    m_bar->addWidget(button, 0, Qt::AlignTop);
    return button;
}

void SkyListPage::render()
{
    m_list.rebuild([this](ThemedListView& list) { build(list); });
}

StyledTextView* SkyListPage::text(PageContext& context, TextStyle style, std::string_view text, bool secondary,
                                  Wrap wrap, QWidget* parent)
{
    auto* label = new StyledTextView(context, style, qText(text), parent);
    if (secondary)
        label->color(DynamicColor::labelSecondary());
    if (wrap == Wrap::wraps)
        label->wraps();
    return label;
}

QWidget* SkyListPage::symbol(PageContext& context, std::string_view systemImage, DynamicColor color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName("symbol");
    const std::string image(systemImage);
    context.follow(label, [&context, label, image, color] {
        label->setPixmap(SymbolIcons::tintedIcon(image, context.color(color)).pixmap(skySymbolSize, skySymbolSize));
    });
    return label;
}

PlainRowButton* SkyListPage::chevronRow(PageContext& context, std::string_view title, QWidget* parent)
{
    auto* row = new PlainRowButton(parent);
    auto* label = text(context, TextStyle::body, title, false, Wrap::wraps, row);
    label->setObjectName("chevronTitle");
    row->setAccessibleName(qText(title));
    row->addItem(label, 1);
    row->addItem(symbol(context, "chevron.right", DynamicColor::labelSecondary(), row));
    return row;
}

QAbstractButton* SkyListPage::accentButton(PageContext& context, std::string_view title, QWidget* parent)
{
    auto* button = new QPushButton(qText(title), parent);
    button->setFlat(true);
    // Its title lines up with the row's texts, as a link-like row action does.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 0px; text-align: left; }"));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    tintWithAccent(context, button);
    context.follow(button, [&context, button] { button->setFont(context.font(DesignTokens::TypeRole::body)); });
    return button;
}

} // namespace VeltraneUI
