#include "Online/InboxDates.h"

#include "Online/AppNotifications.h"

#include <QDateTime>
#include <QLocale>

namespace VeltraneUI::InboxDates {

std::string dateText(std::string_view at, Language language)
{
    const auto instant = AppNotifications::date(at);
    if (!instant)
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(*instant).toLocalTime();
    QLocale locale;
    QString format;
    switch (language) {
    case Language::zhHant: locale = QLocale(QStringLiteral("zh_Hant_TW")); format = QStringLiteral("yyyy年M月d日 HH:mm"); break;
    case Language::zhHK: locale = QLocale(QStringLiteral("zh_Hant_HK")); format = QStringLiteral("yyyy年M月d日 HH:mm"); break;
    case Language::zhHans: locale = QLocale(QStringLiteral("zh_Hans_CN")); format = QStringLiteral("yyyy年M月d日 HH:mm"); break;
    case Language::en: locale = QLocale(QStringLiteral("en_US")); format = QStringLiteral("MMM d, yyyy 'at' h:mm AP"); break;
    case Language::ja: locale = QLocale(QStringLiteral("ja_JP")); format = QStringLiteral("yyyy/MM/dd H:mm"); break;
    case Language::ko: locale = QLocale(QStringLiteral("ko_KR")); format = QStringLiteral("yyyy. M. d. AP h:mm"); break;
    }
    return locale.toString(local, format).toStdString();
}

} // namespace VeltraneUI::InboxDates
