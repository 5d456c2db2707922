#include "TodayViews/ProblemReport.h"

#include "Foundation/LocalizedText.h"
#include "Kit/QtText.h"
#include "Today/TodayCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace VeltraneUI::ProblemReport {

bool openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

std::string noMailMessage(Language language) { return std::string(TodayCopy::noMailText(language)); }
std::string copyAddressTitle(Language language) { return std::string(TodayCopy::copyAddressText(language)); }

QMessageBox* fallbackNotice(Language language, QWidget* parent)
{
    auto* notice = new QMessageBox(parent);
    notice->setObjectName(QStringLiteral("mailFallback"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    notice->setIcon(QMessageBox::Information);
    notice->setTextFormat(Qt::PlainText);
    notice->setText(qText(FeedbackComposer::recipient));
    notice->setInformativeText(qText(noMailMessage(language)));
    QPushButton* copy = notice->addButton(qText(copyAddressTitle(language)), QMessageBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyAddress"));
    notice->addButton(QMessageBox::Ok);
    QObject::connect(copy, &QPushButton::clicked, notice,
                     [] { QApplication::clipboard()->setText(qText(FeedbackComposer::recipient)); });
    return notice;
}

bool send(const FeedbackComposer::Context& context, QWidget* parent, const UrlOpener& opener)
{
    if (const auto address = FeedbackComposer::mailtoURL(context)) {
        // One argument, already encoded: Qt must not encode it a second time.
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(*address), QUrl::StrictMode);
        if (url.isValid() && opener && opener(url))
            return true;
    }
    fallbackNotice(context.language, parent)->open();
    return false;
}

} // namespace VeltraneUI::ProblemReport
