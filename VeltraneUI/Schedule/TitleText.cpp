#include "Schedule/TitleText.h"

#include <QByteArrayView>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace VeltraneUI {

namespace {

bool isAscii(std::string_view text) noexcept
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(std::string_view text) noexcept
{
    return QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8();
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isAsciiSpace(char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string TitleText::trimmed(std::string_view text)
{
    if (isAscii(text) || !isValidUtf8(text)) {
        const auto first = std::ranges::find_if_not(text, isAsciiSpace);
        auto last = text.end();
        while (last != first && isAsciiSpace(*(last - 1)))
            --last;
        return std::string(first, last);
    }
    // QChar::isSpace covers the separator categories plus tab to carriage return and U+0085.
    return toQString(text).trimmed().toStdString();
}

bool TitleText::canonicallyEqual(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if ((isAscii(a) && isAscii(b)) || !isValidUtf8(a) || !isValidUtf8(b))
        return false;
    return canonicalForm(a) == canonicalForm(b);
}

std::string TitleText::canonicalForm(std::string_view text)
{
    if (isAscii(text) || !isValidUtf8(text))
        return std::string(text);
    return toQString(text).normalized(QString::NormalizationForm_C).toStdString();
}

std::int64_t TitleText::graphemeCount(std::string_view text)
{
    if (!isValidUtf8(text))
        return static_cast<std::int64_t>(text.size());
    if (isAscii(text)) {
        // Every ASCII character is a cluster of its own except CR LF, which is one.
        std::int64_t count = static_cast<std::int64_t>(text.size());
        for (std::size_t i = 1; i < text.size(); ++i)
            count -= text[i - 1] == '\r' && text[i] == '\n' ? 1 : 0;
        return count;
    }
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, toQString(text));
    std::int64_t count = 0;
    while (clusters.toNextBoundary() != -1)
        ++count;
    return count;
}

std::string TitleText::graphemePrefix(std::string_view text, std::int64_t count)
{
    if (count <= 0)
        return {};
    if (!isValidUtf8(text))
        return std::string(text.substr(0, static_cast<std::size_t>(std::min<std::int64_t>(count, static_cast<std::int64_t>(text.size())))));
    const QString whole = toQString(text);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, whole);
    std::int64_t seen = 0;
    qsizetype end = 0;
    while (seen < count) {
        const qsizetype next = clusters.toNextBoundary();
        if (next == -1)
            return std::string(text);
        end = next;
        ++seen;
    }
    return whole.left(end).toStdString();
}

} // namespace VeltraneUI
