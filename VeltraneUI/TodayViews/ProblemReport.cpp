#include "TodayViews/ProblemReport.h"

#include "Foundation/LocalizedText.h"
#include "Kit/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

namespace VeltraneUI::ProblemReport {

namespace {

constexpr LocalizedText noMailText{
    "這台裝置沒有設定郵件帳戶。可以複製地址，用其他方式寄給我們。", {},
    "这台设备没有设置邮件账户。可以复制地址，用其他方式寄给我们。",
    "No mail account is set up on this device. Copy the address and write to us another way.",
    "このデバイスにはメールアカウントが設定されていません。アドレスをコピーして、別の方法でお送りください。",
    "이 기기에 메일 계정이 설정되어 있지 않습니다. 주소를 복사해 다른 방법으로 보내 주십시오."};
constexpr LocalizedText copyAddressText{"複製郵箱地址", {}, "复制邮箱地址", "Copy address", "メールアドレスをコピー",
                                        "이메일 주소 복사"};

} // namespace

bool openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

std::string noMailMessage(Language language) { return std::string(noMailText(language)); }
std::string copyAddressTitle(Language language) { return std::string(copyAddressText(language)); }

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
