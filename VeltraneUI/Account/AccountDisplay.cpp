#include "Account/AccountDisplay.h"

#include "Foundation/LocalizedText.h"
#include "Foundation/NumberedFillIn.h"
#include "Schedule/TitleText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include <array>
#include <cmath>

namespace VeltraneUI::AccountDisplay {

namespace {

// A month inside a date: English names it, the others count it.
constexpr std::array<LocalizedText, 12> monthWords{{
    {"1", {}, "1", "Jan", "1", "1"},   {"2", {}, "2", "Feb", "2", "2"},   {"3", {}, "3", "Mar", "3", "3"},
    {"4", {}, "4", "Apr", "4", "4"},   {"5", {}, "5", "May", "5", "5"},   {"6", {}, "6", "Jun", "6", "6"},
    {"7", {}, "7", "Jul", "7", "7"},   {"8", {}, "8", "Aug", "8", "8"},   {"9", {}, "9", "Sep", "9", "9"},
    {"10", {}, "10", "Oct", "10", "10"}, {"11", {}, "11", "Nov", "11", "11"}, {"12", {}, "12", "Dec", "12", "12"},
}};

// A date: {1} the year, {2} the month word, {3} the day.
constexpr LocalizedText dateText{"{1}年{2}月{3}日", {}, "{1}年{2}月{3}日", "{2} {3}, {1}", "{1}年{2}月{3}日",
                                 "{1}. {2}. {3}."};

// One number with at most `decimals` places, trailing zeros dropped: 1.50 -> "1.5", 2.00 -> "2".
std::string trimmedDecimal(double value, int decimals)
{
    std::string text = QString::number(value, 'f', decimals).toStdString();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace

std::optional<std::int64_t> parseInstant(std::string_view text)
{
    // The internet date-time alone: a date, "T", a time with an optional fraction, and a zone.
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[Tt]\\d{2}:\\d{2}:\\d{2}(\\.\\d{1,9})?([Zz]|[+-]\\d{2}:\\d{2})$"));
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!form.match(shown).hasMatch())
        return std::nullopt;
    QString normal = shown.toUpper();
    // Qt reads milliseconds; finer fractions are cut to three places.
    static const QRegularExpression fraction(QStringLiteral("\\.(\\d{3})\\d+"));
    normal.replace(fraction, QStringLiteral(".\\1"));
    const QDateTime instant = QDateTime::fromString(normal, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toMSecsSinceEpoch();
}

std::string shownDate(std::string_view text, Language language, const QTimeZone& zone)
{
    const auto instant = parseInstant(text);
    if (!instant)
        return TitleText::graphemePrefix(text, 10);
    const QDate day = QDateTime::fromMSecsSinceEpoch(*instant, zone).date();
    const std::string_view month = monthWords[static_cast<std::size_t>(day.month() - 1)](language);
    return fillInNumbered(dateText(language), {std::to_string(day.year()), month, std::to_string(day.day())});
}

std::string byteCount(std::int64_t bytes)
{
    constexpr double kilo = 1000.0;
    if (bytes <= 0)
        return "0 KB";
    const auto value = static_cast<double>(bytes);
    if (value < kilo * kilo) {
        // A file of a few bytes still takes a kilobyte's worth of words: never "0 KB" for something.
        const auto kilobytes = std::max<std::int64_t>(1, std::llround(value / kilo));
        if (kilobytes < 1000)
            return std::to_string(kilobytes) + " KB";
    }
    if (value < kilo * kilo * kilo) {
        const double megabytes = value / (kilo * kilo);
        if (std::round(megabytes * 10.0) / 10.0 < 1000.0)
            return trimmedDecimal(megabytes, 1) + " MB";
    }
    return trimmedDecimal(value / (kilo * kilo * kilo), 2) + " GB";
}

} // namespace VeltraneUI::AccountDisplay
