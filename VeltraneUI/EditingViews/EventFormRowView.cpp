#include "EditingViews/EventFormRowView.h"

#include "Foundation/Spacing.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VeltraneUI {

EventFormRowView::EventFormRowView(PageContext& context, ThemedFormView& form, std::initializer_list<QWidget*> controls,
                                   QLabel* note, Caption caption)
    : m_caption(new RoleLabelView(context, DesignTokens::TypeRole::body, {}, this))
{
    const int sm = static_cast<int>(Spacing::sm);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sm / 2);
    auto* line = new QHBoxLayout;
    line->setSpacing(sm);
    m_caption->setObjectName(QStringLiteral("fieldLabel"));
    if (caption == Caption::fixed) {
        line->addWidget(m_caption);
        line->addStretch(1);
    } else {
        m_caption->setWordWrap(true);
        line->addWidget(m_caption, 1);
    }
    for (QWidget* control : controls)
        line->addWidget(control);
    column->addLayout(line);
    if (note != nullptr)
        column->addWidget(note);
    form.addRow(this);
}

QWidget* EventFormRowView::frame()
{
    QWidget* frame = parentWidget();
    return frame != nullptr ? frame : this;
}

QLabel* EventFormRowView::note(const char* name)
{
    auto* note = new QLabel;
    note->setObjectName(QString::fromLatin1(name));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    // Inside a form row the inherited role is the row's text colour, which would hide the tint.
    note->setForegroundRole(QPalette::WindowText);
    return note;
}

void EventFormRowView::tint(QLabel* note, const QFont& font, const QColor& colour)
{
    note->setFont(font);
    QPalette colours = note->palette();
    colours.setColor(QPalette::WindowText, colour);
    note->setPalette(colours);
}

void EventFormRowView::addFooter(ThemedFormView& form, QWidget* content)
{
    form.addRow(content);
    QWidget* frame = content->parentWidget();
    if (frame == nullptr)
        return;
    frame->setAutoFillBackground(false);
    frame->setMinimumHeight(0);
}

QComboBox* EventFormRowView::menu(const char* name)
{
    auto* menu = new QComboBox;
    menu->setObjectName(QString::fromLatin1(name));
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return menu;
}

void EventFormRowView::fill(QComboBox* menu, const QStringList& labels, int current)
{
    const QSignalBlocker quiet(menu);
    bool same = menu->count() == labels.size();
    for (int i = 0; same && i < labels.size(); ++i)
        same = menu->itemText(i) == labels[i];
    if (!same) {
        menu->clear();
        menu->addItems(labels);
    }
    menu->setCurrentIndex(current);
}

} // namespace VeltraneUI
