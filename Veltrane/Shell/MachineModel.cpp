#include "Shell/MachineModel.h"

#include <QString>

#include <fstream>
#include <iterator>

namespace Veltrane {

std::string MachineModel::fromBytes(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.remove_suffix(1);
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Characters are Unicode scalar values: a pair of UTF-16 surrogates counts once.
    const QList<uint> scalars = text.toUcs4();
    const auto kept = std::min<qsizetype>(scalars.size(), static_cast<qsizetype>(characterLimit));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()), kept).toStdString();
}

std::string MachineModel::read(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return {};
    // The firmware field is short; reading a bounded prefix keeps a strange file from costing much.
    std::string bytes(4096, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return fromBytes(bytes);
}

const std::string& MachineModel::current()
{
    static const std::string model = read(std::filesystem::path(productNameFile));
    return model;
}

} // namespace Veltrane
