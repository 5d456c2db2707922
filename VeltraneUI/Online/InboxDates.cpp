#include "Online/InboxDates.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/QtZone.h"
#include "Online/AppNotifications.h"

#include <QDateTime>
#include <QLocale>

namespace VeltraneUI::InboxDates {

std::string dateText(std::string_view at, Language language)
{
    const auto instant = AppNotifications::date(at);
    if (!instant)
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(*instant, currentQtZone());
    // The date and time of a message in Qt's date format pattern.
    static constexpr LocalizedText format{"yyyy年M月d日 HH:mm", {}, "yyyy年M月d日 HH:mm", "MMM d, yyyy 'at' h:mm AP",
                                          "yyyy/MM/dd H:mm", "yyyy. M. d. AP h:mm"};
    QLocale locale;
    switch (language) {
    case Language::zhHant: locale = QLocale(QStringLiteral("zh_Hant_TW")); break;
    case Language::zhHK: locale = QLocale(QStringLiteral("zh_Hant_HK")); break;
    case Language::zhHans: locale = QLocale(QStringLiteral("zh_Hans_CN")); break;
    case Language::en: locale = QLocale(QStringLiteral("en_US")); break;
    case Language::ja: locale = QLocale(QStringLiteral("ja_JP")); break;
    case Language::ko: locale = QLocale(QStringLiteral("ko_KR")); break;
    }
    const std::string_view pattern = format(language);
    return locale.toString(local, QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size()))).toStdString();
}

} // namespace VeltraneUI::InboxDates
