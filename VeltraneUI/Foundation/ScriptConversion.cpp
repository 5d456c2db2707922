#include "Foundation/ScriptConversion.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace VeltraneUI {

std::string ScriptConversion::simplified(std::string_view text)
{
    static const CharacterTable table = characterTable(simplifiedPairs);
    return replacingCharacters(text, table);
}

std::string ScriptConversion::replacingCharacters(std::string_view text, const CharacterTable& table)
{
    const bool ascii = std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8())
        return std::string(text);

    // Byte offset in `text` of every UTF-16 position, so that each cluster is cut from the input's own bytes.
    std::vector<std::size_t> byteOffset;
    byteOffset.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        byteOffset.push_back(i);
        if (length == 4)
            byteOffset.push_back(i);   // a surrogate pair: two UTF-16 units
        i += length;
    }
    byteOffset.push_back(text.size());

    // QString::fromUtf8 drops a leading byte-order mark, which would shift every offset above by one.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString utf16 = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, utf16);
    std::string result;
    result.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end != -1; end = clusters.toNextBoundary()) {
        const std::size_t from = byteOffset[static_cast<std::size_t>(start)];
        const std::string_view cluster = text.substr(from, byteOffset[static_cast<std::size_t>(end)] - from);
        const auto found = table.find(cluster);
        result += found == table.end() ? cluster : found->second;
        start = end;
    }
    return result;
}

} // namespace VeltraneUI
