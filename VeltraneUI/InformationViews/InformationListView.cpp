#include "InformationViews/InformationListView.h"

#include "Kit/PageContext.h"
#include "Kit/SymbolIcons.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

InformationListView::InformationListView(PageContext& context, QWidget* parent) : ThemedListView(context, parent) {}

void InformationListView::addTitle(const QString& text)
{
    addSection({});
    auto* title = new RoleLabelView(context(), DesignTokens::TypeRole::screenTitle, text);
    title->setObjectName("pageTitle");
    title->setWordWrap(true);
    addRow(title);
}

RoleLabelView* InformationListView::addParagraph(const QString& text, DesignTokens::TypeRole role,
                                                 RoleLabelView::Tone tone, const QString& name)
{
    auto* label = new RoleLabelView(context(), role, text);
    label->setObjectName(name);
    label->setTone(tone);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    addRow(label);
    return label;
}

QWidget* InformationListView::addValueRow(const QString& label, const QString& value, const QString& name,
                                          const QString& note)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* line = new QHBoxLayout;
    auto* title = new RoleLabelView(context(), DesignTokens::TypeRole::body, label, holder);
    title->setObjectName("label");
    title->setWordWrap(true);
    auto* shown = new RoleLabelView(context(), DesignTokens::TypeRole::body, value, holder);
    shown->setObjectName("value");
    shown->setTone(RoleLabelView::Tone::secondary);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A short value keeps to one line; a long one (a path, a notice) wraps in a wide column of its own.
    const bool long_ = value.size() > 32;
    shown->setWordWrap(long_);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(title, long_ ? 1 : 2);
    line->addWidget(shown, long_ ? 2 : 0);
    column->addLayout(line);
    if (!note.isEmpty()) {
        auto* below = new RoleLabelView(context(), DesignTokens::TypeRole::meta, note, holder);
        below->setObjectName("note");
        below->setTone(RoleLabelView::Tone::secondary);
        below->setWordWrap(true);
        column->addWidget(below);
    }
    addRow(holder);
    return holder;
}

QPushButton* InformationListView::addLinkRow(const QString& title, std::string_view symbol, const QString& name,
                                             std::function<void()> action)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(title);
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new RoleLabelView(context(), DesignTokens::TypeRole::body, title, button);
    label->setObjectName("title");
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* mark = nullptr;
    if (symbol == "arrow.up.right" && !SymbolIcons::hasDrawing(symbol)) {
        // The kit carries no drawing of the outward arrow yet; the character reads the same.
        auto* arrow = new RoleLabelView(context(), DesignTokens::TypeRole::meta, QStringLiteral("\u2197"), button);
        arrow->setTone(RoleLabelView::Tone::secondary);
        mark = arrow;
    } else {
        mark = new QLabel(button);
        mark->setPixmap(
            SymbolIcons::tintedIcon(symbol, context().palette().color(QPalette::PlaceholderText)).pixmap(12, 12));
    }
    mark->setObjectName("mark");
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    line->addWidget(mark, 0);
    button->setMinimumHeight(label->sizeHint().height());
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    addRow(button);
    return button;
}

QPushButton* InformationListView::addDisclosure(const QString& title, const QString& text, const QString& name)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* toggle = new QPushButton(title, holder);
    toggle->setObjectName("disclosure");
    toggle->setFlat(true);
    // A style sheet draws the button: it takes the page's text colour from the sheet itself, since
    // the palette it kept from its making may be another look's.
    auto* body = new QLabel(text, holder);
    body->setObjectName("fullText");
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setVisible(false);
    context().follow(toggle, [this, toggle, body] {
        toggle->setPalette(context().palette());
        toggle->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: %1; }")
                                  .arg(context().palette().color(QPalette::WindowText).name(QColor::HexArgb)));
        // Both follow the text size: the title in the body's style, the text in a fixed-width face of its size.
        const QFont font = context().font(DesignTokens::TypeRole::body);
        toggle->setFont(font);
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPixelSize(font.pixelSize());
        body->setFont(fixed);
    });
    const auto mark = [this, toggle](bool open) {
        toggle->setIcon(SymbolIcons::tintedIcon(open ? "chevron.down" : "chevron.right",
                                                context().palette().color(QPalette::PlaceholderText)));
    };
    mark(false);
    // Not a checkable button: a pressed look would stay on the open title.
    connect(toggle, &QPushButton::clicked, body, [body, mark] {
        const bool open = !body->isVisibleTo(body->parentWidget());
        body->setVisible(open);
        mark(open);
    });
    column->addWidget(toggle);
    column->addWidget(body);
    addRow(holder);
    return toggle;
}

} // namespace VeltraneUI
