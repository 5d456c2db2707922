#include "EditingViews/EventMoreDetailsView.h"

#include "Editing/EventEditCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/EventFormRowView.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"
#include "Schedule/ScheduleCopy.h"

#include <QLineEdit>
#include <QToolButton>

namespace VeltraneUI {

namespace {

struct MoreDetailsField {
    EventEditForm::Text field;
    const char* name;
    EventEditCopy::Wording wording;
};

constexpr MoreDetailsField moreDetailsFields[] = {
    {EventEditForm::Text::location, "location", EventEditCopy::Wording::location},
    {EventEditForm::Text::url, "url", EventEditCopy::Wording::url},
    {EventEditForm::Text::tags, "tags", EventEditCopy::Wording::tags},
};

} // namespace

EventMoreDetailsView::EventMoreDetailsView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent), m_disclosure(new QToolButton)
{
    form.addSection({});
    m_disclosure->setObjectName(QStringLiteral("moreDetails"));
    m_disclosure->setAutoRaise(true);
    m_disclosure->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_disclosure->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form.addRow(m_disclosure);
    for (const MoreDetailsField& each : moreDetailsFields) {
        auto* line = new QLineEdit;
        line->setObjectName(QString::fromLatin1(each.name));
        line->setAlignment(Qt::AlignRight);
        line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        line->setMinimumWidth(220);
        auto* row = new EventFormRowView(context, form, {line});
        row->caption()->setTone(RoleLabelView::Tone::secondary);
        m_fields.push_back({each.field, line, row});
        connect(line, &QLineEdit::textEdited, this,
                [this, field = each.field](const QString& text) { emit textEdited(field, text.toStdString()); });
    }
    connect(m_disclosure, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    setExpanded(false);
}

void EventMoreDetailsView::present(Language language)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QString word = qText(EventEditCopy::text(moreDetailsFields[i].wording, language));
        m_fields[i].row->caption()->setText(word);
        m_fields[i].line->setPlaceholderText(word);
        m_fields[i].line->setAccessibleName(word);
    }
    m_disclosure->setText(qText(ScheduleCopy::moreDetailsTitle(language)));
}

QLineEdit* EventMoreDetailsView::line(EventEditForm::Text field) const
{
    for (const Field& each : m_fields)
        if (each.field == field)
            return each.line;
    return nullptr;
}

void EventMoreDetailsView::show(EventEditForm::Text field, const std::string& text)
{
    QLineEdit* shown = line(field);
    const QString value = QString::fromStdString(text);
    if (shown != nullptr && shown->text() != value)
        shown->setText(value);
}

std::string EventMoreDetailsView::text(EventEditForm::Text field) const
{
    const QLineEdit* shown = line(field);
    return shown != nullptr ? shown->text().toStdString() : std::string();
}

void EventMoreDetailsView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_disclosure->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    for (const Field& each : m_fields)
        each.row->frame()->setVisible(expanded);
}

} // namespace VeltraneUI
