#include "OnlineViews/OnlineViewParts.h"

#include "Foundation/DynamicColor.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Kit/VeltraneFont.h"
#include "Online/NotificationStrings.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

RowButton::RowButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize RowButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize RowButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

bool RowButton::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int RowButton::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : -1;
}

void RowButton::paintEvent(QPaintEvent*) {}

namespace OnlineViewParts {

QColor toneColor(PageContext& context, Tone tone)
{
    switch (tone) {
    case Tone::primary: return context.palette().color(QPalette::Text);
    case Tone::secondary: return context.color(DynamicColor::labelSecondary());
    case Tone::accent: return context.color(context.theme().accent());
    }
    return context.palette().color(QPalette::Text);
}

QLabel* text(PageContext& context, const QString& content, TextStyle style, Tone tone, bool semibold)
{
    auto* label = new QLabel(content);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = textStyleFont(style, FontDesign::standard, context.typeSize(), context.language());
    if (semibold)
        font.setWeight(QFont::DemiBold);
    label->setFont(font);
    // Rows fill with Base, so their labels draw in Text rather than WindowText: tint both.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, toneColor(context, tone));
    colours.setColor(QPalette::Text, toneColor(context, tone));
    label->setPalette(colours);
    return label;
}

QPushButton* linkButton(PageContext& context, const QString& title, std::function<void()> pressed)
{
    auto* button = new QPushButton(title);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(textStyleFont(TextStyle::footnote, FontDesign::standard, context.typeSize(), context.language()));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; padding: 2px 0; border: none; }")
                              .arg(toneColor(context, Tone::accent).name()));
    QObject::connect(button, &QPushButton::clicked, button, [pressed = std::move(pressed)] {
        if (pressed)
            pressed();
    });
    return button;
}

QWidget* onlineOffNote(PageContext& context, std::function<void()> openOnlineService)
{
    const Language language = context.language();
    auto* note = new QWidget;
    note->setObjectName(QStringLiteral("onlineOffNote"));
    auto* layout = new QVBoxLayout(note);
    layout->setSpacing(6);
    layout->addWidget(text(context, qText(NotificationStrings::onlineOffTitle(language)), TextStyle::callout, Tone::primary, true));
    layout->addWidget(text(context, qText(NotificationStrings::onlineOffBody(language)), TextStyle::footnote, Tone::secondary));
    QPushButton* open = linkButton(context, qText(NotificationStrings::openOnlineService(language)), std::move(openOnlineService));
    open->setObjectName(QStringLiteral("openOnlineService"));
    layout->addWidget(open, 0, Qt::AlignLeft);
    return note;
}

ThemedListView* freshList(PageContext& context, QBoxLayout& layout, ThemedListView*& list)
{
    auto* fresh = new ThemedListView(context);
    if (list) {
        layout.replaceWidget(list, fresh);
        list->deleteLater();
    } else {
        layout.addWidget(fresh, 1);
    }
    list = fresh;
    return fresh;
}

} // namespace OnlineViewParts

} // namespace VeltraneUI
