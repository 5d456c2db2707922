#include "DayFinder/SearchText.h"

namespace VeltraneUI::SearchText {

namespace {

bool isLineBreak(QChar c) noexcept
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isSpaceNotBreak(QChar c) noexcept { return c.isSpace() && !isLineBreak(c); }

} // namespace

QString folded(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

QString folded(std::string_view text)
{
    return folded(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool contains(const QString& foldedHaystack, const QString& foldedNeedle)
{
    return foldedHaystack.contains(foldedNeedle);
}

bool equalsIgnoringCase(std::string_view a, const QString& b)
{
    return QString::compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())), b, Qt::CaseInsensitive) == 0;
}

QString trimmedOfSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceNotBreak(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceNotBreak(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace VeltraneUI::SearchText
