#include "EditingViews/EventDetailView.h"

#include "Editing/EventDetailModel.h"
#include "EditingViews/ScheduleViewParts.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedListView.h"
#include "Kit/UnavailableNoticeView.h"
#include "Schedule/EventExpansion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace VeltraneUI {

namespace {

// Takes the list out of the page now and deletes it once control returns to the event loop: a button of
// the old list may be the one whose click rebuilt the page.
void scheduleRetire(QVBoxLayout& layout, QWidget*& widget)
{
    if (widget == nullptr)
        return;
    layout.removeWidget(widget);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
    widget = nullptr;
}

QString scheduleFieldName(EventDetailModel::Field field)
{
    switch (field) {
    case EventDetailModel::Field::location: return QStringLiteral("location");
    case EventDetailModel::Field::url: return QStringLiteral("url");
    case EventDetailModel::Field::tags: return QStringLiteral("tags");
    case EventDetailModel::Field::notes: return QStringLiteral("notes");
    }
    return QStringLiteral("location");
}

} // namespace

EventDetailView::EventDetailView(PageContext& context, LunarLookup& lookup, EventDetailInputs inputs,
                                 EventDetailActions actions, QWidget* parent)
    : PageView(context, parent),
      m_lookup(lookup),
      m_inputs(std::move(inputs)),
      m_actions(std::move(actions)),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, {}, this)),
      m_layout(new QVBoxLayout(this))
{
    m_title->setObjectName("pageTitle");
    const int margin = schedulePoints(Spacing::screen);
    m_title->setContentsMargins(margin, margin, margin, 0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_title);
    context.follow(this, [this] { render(); });
}

void EventDetailView::setInputs(EventDetailInputs inputs)
{
    m_inputs = std::move(inputs);
    render();
}

void EventDetailView::render()
{
    const Language language = context().language();
    m_title->setText(qText(EventDetailModel::pageTitle(language)));
    setWindowTitle(qText(EventDetailModel::pageTitle(language)));
    scheduleRetire(*m_layout, m_body);
    if (!m_inputs.event) {
        auto* gone = new UnavailableNoticeView(context(), qText(ScheduleCopy::eventGone(language)),
                                               "calendar.badge.exclamationmark", std::nullopt, std::nullopt, nullptr, this);
        gone->setObjectName("eventGone");
        m_body = gone;
        m_layout->addWidget(gone, 1);
        return;
    }
    auto* list = new ThemedListView(context(), this);
    list->setObjectName("list");
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    build(*list, *m_inputs.event);
    m_body = list;
    m_layout->addWidget(list, 1);
    list->widget()->adjustSize();
}

void EventDetailView::build(ThemedListView& list, const EventItem& event)
{
    PageContext& page = context();
    const Language language = page.language();
    const EventDetailModel::Detail detail = EventDetailModel::detail(event, m_inputs.occurrence, language);
    auto line = [&](TextStyle style, std::string_view text, ScheduleTone tone, const char* name,
                    std::optional<QFont::Weight> weight = std::nullopt) {
        QLabel* label = scheduleText(page, style, text, tone, ScheduleWrap::wraps, nullptr, weight);
        label->setObjectName(name);
        list.addRow(label);
    };

    list.addSection({});
    line(TextStyle::title2, detail.title, ScheduleTone::primary, "eventTitle", QFont::DemiBold);
    if (detail.sourceBadge)
        line(TextStyle::footnote, *detail.sourceBadge, ScheduleTone::secondary, "sourceBadge");
    if (detail.occurrence)
        line(TextStyle::callout, ScheduleCopy::occurrenceLine(*detail.occurrence, language), ScheduleTone::primary,
             "occurrenceLine");
    else if (event.recurrence == EventItem::Recurrence::none)
        line(TextStyle::callout, ScheduleCopy::eventDateLine(event.start, language), ScheduleTone::primary, "dateLine");
    line(TextStyle::callout, detail.timeRange, ScheduleTone::secondary, "timeRange");
    if (const auto lunar = ScheduleCopy::lunarDateLine(detail.occurrence.value_or(event.start), m_lookup, language))
        line(TextStyle::footnote, *lunar, ScheduleTone::secondary, "lunarLine");

    if (event.recurrence != EventItem::Recurrence::none) {
        list.addSection(qText(EventDetailModel::repeatHeader(language)));
        line(TextStyle::body, ScheduleCopy::repeatName(event.recurrence, language), ScheduleTone::primary, "repeatName");
        if (event.recurrence == EventItem::Recurrence::custom)
            line(TextStyle::footnote, ScheduleCopy::customRepeatNote(language), ScheduleTone::secondary, "customRepeatNote");
    }

    if (!detail.fields.empty()) {
        list.addSection({});
        for (const auto& field : detail.fields) {
            auto* stack = new QWidget;
            auto* column = new QVBoxLayout(stack);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            column->addWidget(scheduleText(page, TextStyle::caption, field.label, ScheduleTone::secondary,
                                           ScheduleWrap::none, stack));
            QLabel* value = scheduleText(page, TextStyle::callout, field.value, ScheduleTone::primary, ScheduleWrap::wraps, stack);
            // Selectable so a URL or an address can be copied; still plain text, never a link.
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setOpenExternalLinks(false);
            value->setObjectName(QStringLiteral("field.") + scheduleFieldName(field.field));
            column->addWidget(value);
            list.addRow(stack);
        }
    }

    if (detail.offersActions) {
        list.addSection({});
        QPushButton* edit = scheduleTextButton(page, EventDetailModel::editButton(language), TextStyle::body, std::nullopt);
        edit->setObjectName("editEvent");
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(edit, &QPushButton::clicked, this, [this] {
            if (m_actions.onEdit)
                m_actions.onEdit();
        });
        list.addRow(edit);
        QPushButton* remove =
            scheduleTextButton(page, EventDetailModel::deleteButton(language), TextStyle::body, scheduleDeleteTint);
        remove->setObjectName("deleteEvent");
        remove->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(remove, &QPushButton::clicked, this, &EventDetailView::confirmDelete);
        list.addRow(remove);
    }
}

bool EventDetailView::confirmsDelete() const
{
    return scheduleDialogOpen(m_deleteConfirmation);
}

void EventDetailView::confirmDelete()
{
    if (!m_inputs.event || scheduleDialogOpen(m_deleteConfirmation) || !m_inputs.event->isEditable())
        return;
    const EventItem& event = *m_inputs.event;
    const EventDetailModel::Detail detail = EventDetailModel::detail(event, m_inputs.occurrence, context().language());
    m_deleteConfirmation = openEventDeleteQuestion(this, context(),
                                                   {.title = detail.title,
                                                    .occurrence = detail.occurrence,
                                                    .repetition = EventExpansion::repeats(event)
                                                                      ? ScheduleCopy::Repetition::repeating
                                                                      : ScheduleCopy::Repetition::single},
                                                   [this](const EventDeletion& deletion) {
                                                       if (m_actions.onDelete)
                                                           m_actions.onDelete(deletion);
                                                   });
}

} // namespace VeltraneUI
