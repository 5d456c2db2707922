#include "TodayViews/DayUnavailableView.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/UnavailableNoticeView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

QString unavailableActionName(DayUnavailable::Action action)
{
    switch (action) {
    case DayUnavailable::Action::retry: return QStringLiteral("retry");
    case DayUnavailable::Action::report: return QStringLiteral("report");
    case DayUnavailable::Action::today: break;
    }
    return QStringLiteral("today");
}

} // namespace

DayUnavailableView::DayUnavailableView(PageContext& context, DayUnavailable::Reason reason, QWidget* parent)
    : QWidget(parent), m_reason(reason)
{
    setObjectName(QStringLiteral("dayUnavailable"));
    const DayUnavailable content = DayUnavailable::make(reason, context.language());
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("actions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, 0);
    row->setSpacing(static_cast<int>(Spacing::sm));
    for (const DayUnavailable::Button& button : content.buttons) {
        auto* push = new QPushButton(qText(button.text), actions);
        push->setObjectName(unavailableActionName(button.action));
        push->setProperty("prominent", button.prominent);
        if (button.prominent) {
            push->setDefault(true);
            context.follow(push, [&context, push] {
                QPalette palette = context.palette();
                palette.setColor(QPalette::Button, context.color(context.theme().accentFill()));
                palette.setColor(QPalette::ButtonText, context.color(context.theme().onAccent()));
                push->setPalette(palette);
            });
        }
        connect(push, &QPushButton::clicked, this, [this, action = button.action] {
            switch (action) {
            case DayUnavailable::Action::today: emit todayRequested(); break;
            case DayUnavailable::Action::retry: emit retryRequested(); break;
            case DayUnavailable::Action::report: emit reportRequested(); break;
            }
        });
        row->addWidget(push);
    }
    auto* notice = new UnavailableNoticeView(context, qText(content.title), content.systemImage, qText(content.description),
                                             context.theme().accent(), actions, this);
    notice->setObjectName(QStringLiteral("notice"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(notice);
}

} // namespace VeltraneUI
