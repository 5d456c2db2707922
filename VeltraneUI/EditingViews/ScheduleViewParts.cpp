#include "EditingViews/ScheduleViewParts.h"

#include "Editing/EventDetailModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/QtText.h"
#include "Kit/VeltraneFont.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <utility>
#include <vector>

namespace VeltraneUI {

int schedulePoints(double value)
{
    return static_cast<int>(value + 0.5);
}

QLabel* scheduleText(PageContext& context, TextStyle style, std::string_view text, ScheduleTone tone,
                     ScheduleWrap wrap, QWidget* parent, std::optional<QFont::Weight> weight)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setForegroundRole(QPalette::WindowText);
    label->setText(qText(text));
    if (wrap == ScheduleWrap::wraps) {
        label->setWordWrap(true);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
    }
    context.follow(label, [&context, label, style, tone, weight] {
        QFont font = textStyleFont(style, FontDesign::standard, context.typeSize(), context.language());
        if (weight)
            font.setWeight(*weight);
        label->setFont(font);
        QPalette palette = context.palette();
        if (tone == ScheduleTone::secondary)
            palette.setColor(QPalette::WindowText, context.color(DynamicColor::labelSecondary()));
        label->setPalette(palette);
    });
    return label;
}

QColor scheduleTint(PageContext& context, std::optional<DynamicColor> tint)
{
    return context.color(tint.value_or(context.theme().accent()));
}

QPushButton* scheduleTextButton(PageContext& context, std::string_view title, TextStyle style,
                                std::optional<DynamicColor> tint, QWidget* parent)
{
    auto* button = new QPushButton(qText(title), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    context.follow(button, [&context, button, style, tint] {
        button->setFont(textStyleFont(style, FontDesign::standard, context.typeSize(), context.language()));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 0px; text-align: left; color: %1; }")
                                  .arg(scheduleTint(context, tint).name(QColor::HexArgb)));
    });
    return button;
}

QMessageBox* openEventDeleteQuestion(QWidget* parent, PageContext& context, const EventDeleteQuestion& question,
                                     std::function<void(const EventDeletion&)> chosen)
{
    const Language language = context.language();
    auto* box = new QMessageBox(parent);
    box->setObjectName("deleteConfirmation");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setPalette(context.palette());
    PageView::setTypesettingLanguage(*box, language);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::Warning);
    const QString prompt = qText(ReminderCopy::deletePrompt(question.title, language));
    box->setWindowTitle(prompt);
    box->setText(prompt);

    struct Choice {
        const char* name;
        std::string text;
        EventDeletion deletion;
    };
    std::vector<Choice> choices;
    if (question.occurrence) {
        box->setInformativeText(qText(ScheduleCopy::repeatingDeletePrompt(*question.occurrence, language)));
        choices = {{"deleteThisOnly", std::string(ScheduleCopy::deleteThisOnly(language)),
                    EventDeletion::onlyThis(*question.occurrence)},
                   {"deleteThisAndFuture", std::string(ScheduleCopy::deleteThisAndFuture(language)),
                    EventDeletion::thisAndFollowing(*question.occurrence)},
                   {"deleteAllInSeries", std::string(ScheduleCopy::deleteAllInSeries(language)), EventDeletion::all()}};
    } else {
        box->setInformativeText(qText(ScheduleCopy::deleteEventMessage(question.repetition, language)));
        choices = {{"deleteEvent", std::string(EventDetailModel::deleteButton(language)), EventDeletion::all()}};
    }
    const QColor destructive = context.color(scheduleDeleteTint);
    auto deletions = std::make_shared<std::vector<std::pair<QAbstractButton*, EventDeletion>>>();
    for (const Choice& choice : choices) {
        QPushButton* button = box->addButton(qText(choice.text), QMessageBox::DestructiveRole);
        button->setObjectName(choice.name);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, destructive);
        button->setPalette(palette);
        deletions->emplace_back(button, choice.deletion);
    }
    QPushButton* cancel = box->addButton(qText(EventDetailModel::cancelButton(language)), QMessageBox::RejectRole);
    cancel->setObjectName("cancelDelete");
    box->setEscapeButton(cancel);
    box->setDefaultButton(cancel);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [deletions, chosen = std::move(chosen), answered = false](QAbstractButton* button) mutable {
                         if (answered)
                             return;
                         for (const auto& [choiceButton, deletion] : *deletions) {
                             if (choiceButton == button) {
                                 answered = true;
                                 if (chosen)
                                     chosen(deletion);
                                 return;
                             }
                         }
                     });
    box->open();
    return box;
}

bool scheduleDialogOpen(const QPointer<QMessageBox>& box)
{
    return box && box->isVisible();
}

} // namespace VeltraneUI
