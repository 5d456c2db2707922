#include "TodayViews/ProblemReport.h"

#include "Foundation/LocalizedText.h"
#include "Kit/QtText.h"
#include "Today/TodayCopy.h"

#include <QMessageBox>

namespace VeltraneUI::ProblemReport {

std::string noMailMessage(Language language) { return std::string(TodayCopy::noMailText(language)); }
std::string copyAddressTitle(Language language) { return std::string(TodayCopy::copyAddressText(language)); }

QMessageBox* fallbackNotice(Language language, QWidget* parent)
{
    QMessageBox* notice = LinkOpening::addressNotice(qText(FeedbackComposer::recipient), qText(noMailMessage(language)),
                                                     qText(copyAddressTitle(language)), parent);
    notice->setObjectName(QStringLiteral("mailFallback"));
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
