#include "DataTransferViews/TransferSheet.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/ThemedListView.h"
#include "Kit/VeltraneFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

constexpr const char* prominentProperty = "prominent";

// Rows fill with Base, so their labels draw in Text rather than WindowText: tint both.
void tintText(QWidget& label, const QColor& colour)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, colour);
    colours.setColor(QPalette::Text, colour);
    label.setPalette(colours);
}

QFont sheetFont(PageContext& context, TextStyle style)
{
    return textStyleFont(style, FontDesign::standard, context.typeSize(), context.language());
}

} // namespace

TransferSheet::TransferSheet(PageContext& context, Callback onCancel, QWidget* parent)
    : ThemedSheet(context, parent), m_context(context), m_onCancel(std::move(onCancel)), m_title(new QLabel),
      m_cancel(new QPushButton)
{
    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    m_cancel->setAutoDefault(false);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    outer->addLayout(new SheetButtonBar(m_cancel, m_title, nullptr));
    setContent(content);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_onCancel)
            m_onCancel();
    });
    context.follow(this, [this] {
        m_title->setFont(sheetFont(m_context, TextStyle::headline));
        m_cancel->setFont(sheetFont(m_context, TextStyle::body));
        paintButtons();
    });
}

void TransferSheet::reject()
{
    if (m_onCancel)
        m_onCancel();
}

void TransferSheet::startList(const QString& title, const QString& cancel)
{
    m_title->setText(title);
    m_cancel->setText(cancel);
    setWindowTitle(title);
    auto* layout = static_cast<QVBoxLayout*>(content()->layout());
    if (m_list) {
        // Its button may be the one being clicked: it goes on the next turn, out of the sheet now.
        layout->removeWidget(m_list);
        m_list->hide();
        m_list->setParent(nullptr);
        m_list->deleteLater();
    }
    m_list = new ThemedListView(m_context, content());
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_list, 1);
}

void TransferSheet::addSection(const QString& header)
{
    m_list->addSection(header);
}

QLabel* TransferSheet::addParagraph(const QString& text, TextStyle style, const char* name, bool secondary)
{
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(sheetFont(m_context, style));
    if (secondary)
        tintText(*label, m_context.color(DynamicColor::labelSecondary()));
    // A new policy drops the height-for-width flag that word wrap set: without it the label keeps the
    // height of its preferred width, too low for the lines a narrower sheet wraps it into.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    m_list->addRow(label);
    return label;
}

void TransferSheet::addValueRow(const QString& label, const QString& value, const char* name)
{
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(label, row);
    title->setObjectName(QStringLiteral("label"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setFont(sheetFont(m_context, TextStyle::body));
    auto* shown = new QLabel(value, row);
    shown->setObjectName(QStringLiteral("value"));
    shown->setTextFormat(Qt::PlainText);
    QFont digits = sheetFont(m_context, TextStyle::body);
    digits.setFamilies(fontFamilies(FontDesign::standard, m_context.language(), Digits::tabular));
    shown->setFont(digits);
    tintText(*shown, m_context.color(DynamicColor::labelSecondary()));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(title, 1);
    layout->addWidget(shown);
    m_list->addRow(row);
}

QPushButton* TransferSheet::addButton(const QString& text, bool prominent, const char* name, Callback action)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(text, holder);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty(prominentProperty, prominent);
    button->setAutoDefault(false);
    button->setDefault(prominent);
    button->setFlat(!prominent);
    button->setFont(sheetFont(m_context, TextStyle::body));
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    layout->addStretch(1);
    layout->addWidget(button);
    layout->addStretch(1);
    m_list->addRow(holder);
    paintButtons();
    return button;
}

void TransferSheet::paintButtons()
{
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor onAccent = m_context.color(m_context.theme().onAccent());
    auto buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->property(prominentProperty).toBool()) {
            const int vertical = static_cast<int>(Spacing::sm);
            const int horizontal = static_cast<int>(Spacing::xl);
            button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                                 " padding: %3px %4px; }"
                                                 "QPushButton:pressed { background: %5; }")
                                      .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb))
                                      .arg(vertical)
                                      .arg(horizontal)
                                      .arg(accent.darker(115).name(QColor::HexArgb)));
        } else {
            QPalette colours = button->palette();
            colours.setColor(QPalette::ButtonText, accent);
            button->setPalette(colours);
        }
    }
}

} // namespace VeltraneUI
