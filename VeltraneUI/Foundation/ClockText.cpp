#include "Foundation/ClockText.h"

#include <CalendarCore/Arithmetic.h>

#include <QLocale>
#include <QTime>

namespace VeltraneUI {

namespace {

QLocale clockLocale(Language language)
{
    switch (language) {
    case Language::en: return QLocale(QStringLiteral("en_US"));
    case Language::ja: return QLocale(QStringLiteral("ja_JP"));
    case Language::ko: return QLocale(QStringLiteral("ko_KR"));
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return QLocale(QStringLiteral("zh_Hant_TW"));
}

} // namespace

std::string clockText(std::int64_t minutes, Language language)
{
    const int minuteOfDay = CalendarCore::floorMod(minutes, 1440);
    const QTime time(minuteOfDay / 60, minuteOfDay % 60);
    return clockLocale(language).toString(time, QLocale::ShortFormat).toStdString();
}

} // namespace VeltraneUI
