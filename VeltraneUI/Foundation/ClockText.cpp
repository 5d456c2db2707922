#include "Foundation/ClockText.h"

#include <CalendarCore/Arithmetic.h>

#include <QLocale>
#include <QTime>

#include <cstdio>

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
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
}

} // namespace

std::string clockText(std::int64_t minutes, Language language)
{
    const int minuteOfDay = CalendarCore::floorMod(minutes, 1440);
    const int hour = minuteOfDay / 60;
    const int minute = minuteOfDay % 60;
    if (language == Language::zhHant || language == Language::zhHK || language == Language::zhHans) {
        // Taiwan's short style names the part of the day with a pattern letter Qt does not format.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%d:%02d", hour % 12 == 0 ? 12 : hour % 12, minute);
        return std::string(hour < 12 ? "上午" : "下午") + digits;
    }
    return clockLocale(language).toString(QTime(hour, minute), QLocale::ShortFormat).toStdString();
}

} // namespace VeltraneUI
