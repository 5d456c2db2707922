#include "RootView/PermissionQuestion.h"

#include "Shell/AppCopy.h"

#include "Kit/QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Veltrane {

QMessageBox* permissionQuestion(std::string_view text, VeltraneUI::Language language, QWidget* parent)
{
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("permissionQuestion"));
    box->setWindowTitle(QStringLiteral("Veltrane"));
    box->setIcon(QMessageBox::Question);
    box->setTextFormat(Qt::PlainText);
    box->setText(VeltraneUI::qText(text));
    QPushButton* allow = box->addButton(VeltraneUI::qText(AppCopy::allow(language)), QMessageBox::AcceptRole);
    allow->setObjectName(QStringLiteral("allow"));
    QPushButton* refuse = box->addButton(VeltraneUI::qText(AppCopy::dontAllow(language)), QMessageBox::RejectRole);
    refuse->setObjectName(QStringLiteral("dontAllow"));
    box->setDefaultButton(allow);
    box->setEscapeButton(refuse);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

bool permissionAllowed(const QMessageBox& question)
{
    const QAbstractButton* clicked = question.clickedButton();
    return clicked && clicked->objectName() == QStringLiteral("allow");
}

void askNotificationPermission(VeltraneUI::Language language, std::function<void(bool allowed)> answer)
{
    QMessageBox* box = permissionQuestion(AppCopy::notificationQuestion(language), language, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)] {
        if (answer)
            answer(permissionAllowed(*box));
    });
    box->open();
}

bool askCalendarAccess(VeltraneUI::Language language)
{
    QMessageBox* box = permissionQuestion(AppCopy::calendarQuestion(language), language, QApplication::activeWindow());
    box->exec();
    const bool allowed = permissionAllowed(*box);
    delete box;
    return allowed;
}

} // namespace Veltrane
