/*
 * Checks, encodes and swaps in the JSON envelope around a list of records. Work enters through
 * coordinated, which takes the lock and lends the file to a callback. In there readEnvelope parses
 * the text and judges the header, and recordArray picks out the list; an update goes on to
 * encodeEnvelope and then replaceFile. Bad content leaves as Failure, system errors as
 * filesystem_error, and records that cannot be written as invalid_argument. The whole text is
 * built and checked before replaceFile gets it.
 */
#include "Foundation/RecordFile.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/JsonBounds.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace VeltraneUI {

namespace {

namespace fs = std::filesystem;

// Starts the messages for text that does not parse and for header members of the wrong type; a
// wrong kind or a missing version is worded without it.
const std::string headerPrefix = "文件头读不出：";
const std::string recordsPrefix = "记录读不出：";

using Platform::CoordinatedFile;
using Platform::FileError;
using Platform::FileErrorCode;

// The record file's own text for each failed step.
const char* describe(FileErrorCode code) noexcept
{
    switch (code) {
    case FileErrorCode::makeFolder:
        return "cannot create folder";
    case FileErrorCode::resolveLink:
        return "cannot follow record file link";
    case FileErrorCode::openLock:
        return "cannot open lock file";
    case FileErrorCode::lock:
        return "cannot lock record file";
    case FileErrorCode::openFile:
        return "cannot open record file";
    case FileErrorCode::readFile:
        return "cannot read record file";
    case FileErrorCode::createTemporary:
        return "cannot create temporary file";
    case FileErrorCode::writeTemporary:
        return "cannot write temporary file";
    case FileErrorCode::replace:
        return "cannot replace record file";
    }
    return "record file error";
}

// Does nothing without an error, so a file step can be wrapped in one call. The errno number goes
// into the generic category, which lets a caller compare code() with std::errc values.
void throwIf(const std::optional<FileError>& error)
{
    if (error)
        throw fs::filesystem_error(describe(error->code), error->path,
                                   std::error_code(error->errorNumber, std::generic_category()));
}

const char* describe(Platform::JsonFault fault) noexcept
{
    switch (fault) {
    case Platform::JsonFault::nonFiniteNumber:
        return "a number that is not finite";
    case Platform::JsonFault::invalidUtf8:
        return "text that is not UTF-8";
    case Platform::JsonFault::binary:
        return "a value JSON cannot hold";
    case Platform::JsonFault::tooDeep:
        return "nesting deeper than the file may hold";
    }
    return "a value that cannot be written";
}

// The optional integer "version" of the header; a member of another JSON type is a header error.
std::optional<std::int64_t> headerVersion(const nlohmann::json& document)
{
    const auto member = document.find("version");
    // An explicit null counts as absent, so readEnvelope reports it as a missing version and not
    // as a wrong type.
    if (member == document.end() || member->is_null())
        return std::nullopt;
    // This test has to come first, because is_number_integer is also true for unsigned values.
    // Without the range check 9223372036854775808, one above the signed maximum, would turn
    // negative in the cast.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordFileBase::Failure::unreadable(headerPrefix + "\"version\" does not fit a 64-bit integer");
        return static_cast<std::int64_t>(value);
    }
    // Negative integers are left for this branch: -1 is returned as it is, and readEnvelope then
    // refuses it as below 1.
    if (member->is_number_integer())
        return member->get<std::int64_t>();
    // A number with a fraction part ends here too: 1.0 is parsed as floating point, not as an
    // integer.
    throw RecordFileBase::Failure::unreadable(headerPrefix + "\"version\" is " + member->type_name()
                                              + ", expected an integer");
}

std::optional<std::string> headerFormat(const nlohmann::json& document)
{
    const auto member = document.find("format");
    if (member == document.end() || member->is_null())
        return std::nullopt;
    if (!member->is_string())
        throw RecordFileBase::Failure::unreadable(headerPrefix + "\"format\" is " + member->type_name()
                                                  + ", expected a string");
    return member->get<std::string>();
}

} // namespace

RecordFileBase::Failure::Failure(Case which, std::string message, std::int64_t found, std::int64_t supported)
    : m_case(which), m_message(std::move(message)), m_found(found), m_supported(supported)
{
    // The text is built once and stored, because what() is noexcept and hands out a pointer that
    // must stay valid as long as the object. It reads m_message, since the parameter has already
    // been moved from.
    m_what = m_case == Case::unreadable
        ? m_message
        : "newer record file version " + std::to_string(m_found) + ", this program reads up to "
            + std::to_string(m_supported);
}

RecordFileBase::Failure RecordFileBase::Failure::unreadable(std::string message)
{
    // The numbers this case does not use are fixed at 0, so operator== can compare the fields
    // without looking at the case first.
    return Failure(Case::unreadable, std::move(message), 0, 0);
}

RecordFileBase::Failure RecordFileBase::Failure::newerFormat(std::int64_t found, std::int64_t supported)
{
    return Failure(Case::newerFormat, {}, found, supported);
}

bool operator==(const RecordFileBase::Failure& a, const RecordFileBase::Failure& b) noexcept
{
    // m_what is left out because it is derived from the four fields compared here.
    return a.m_case == b.m_case && a.m_message == b.m_message && a.m_found == b.m_found
        && a.m_supported == b.m_supported;
}

std::ostream& operator<<(std::ostream& out, const RecordFileBase::Failure& failure)
{
    if (failure.which() == RecordFileBase::Failure::Case::unreadable)
        return out << "unreadable(\"" << failure.message() << "\")";
    return out << "newerFormat(found: " << failure.found() << ", supported: " << failure.supported() << ")";
}

RecordFileBase::RecordFileBase(std::optional<fs::path> url, std::string format, std::int64_t version)
    : m_url(std::move(url)), m_format(std::move(format)), m_version(version)
{
    // A bare file name has no parent path, so there is no folder to make.
    if (m_url && m_url->has_parent_path())
        throwIf(CoordinatedFile::makeFolders(m_url->parent_path()));
}

// Needs a location: m_url is dereferenced unchecked, so RecordFile handles its in-memory case
// before calling this. `work` has finished when this returns, so it may capture the caller's
// locals by reference, and what it throws passes through.
void RecordFileBase::coordinated(Access access, const std::function<void(const CoordinatedFile&)>& work) const
{
    CoordinatedFile file(*m_url);
    if (access == Access::readModifyWrite)
        throwIf(file.lockExclusive());
    else
        file.lockShared();
    work(file);
}

std::optional<nlohmann::json> RecordFileBase::readEnvelope(const CoordinatedFile& file) const
{
    Platform::FileContents contents;
    throwIf(file.read(contents));
    if (!contents.exists)
        return std::nullopt;

    nlohmann::json document;
    try {
        document = Platform::parseBoundedJson(contents.bytes);
    } catch (const nlohmann::json::exception& error) {
        throw Failure::unreadable(headerPrefix + error.what());
    } catch (const Platform::JsonTooDeep& error) {
        throw Failure::unreadable(headerPrefix + error.what());
    }
    if (!document.is_object())
        throw Failure::unreadable(headerPrefix + "the top level is " + document.type_name() + ", expected an object");
    // Both members are decoded before either is judged, as one header.
    const std::optional<std::string> format = headerFormat(document);
    const std::optional<std::int64_t> version = headerVersion(document);

    // An absent format never equals m_format, so it fails here and is shown as （缺）. The kind is
    // judged before the version, so a file of another kind is not reported as a newer one.
    if (format != m_format)
        throw Failure::unreadable("类别是 " + format.value_or("（缺）") + "，应为 " + m_format);
    if (!version || *version < 1)
        throw Failure::unreadable("版本号缺失或无效");
    // With m_version 1, a file of version 2 gives newerFormat(2, 1), version 1 passes, and version
    // 0 was already refused above.
    if (*version > m_version)
        throw Failure::newerFormat(*version, m_version);
    return document;
}

// The result refers into `envelope`, which must outlive it.
const nlohmann::json& RecordFileBase::recordArray(const nlohmann::json& envelope)
{
    const auto records = envelope.find("records");
    if (records == envelope.end())
        throw Failure::unreadable(recordsPrefix + "no \"records\" member");
    if (!records->is_array())
        throw Failure::unreadable(recordsPrefix + "\"records\" is " + records->type_name() + ", expected an array");
    return *records;
}

// `index` counts from 0, so the first record is reported as "record 0".
RecordFileBase::Failure RecordFileBase::recordFailure(std::size_t index, const char* description)
{
    return Failure::unreadable(recordsPrefix + "record " + std::to_string(index) + ": " + description);
}

// The first faulty record ends the call, named by its index from 0. The check must run before
// `records` is moved into the envelope.
std::string RecordFileBase::encodeEnvelope(nlohmann::json records) const
{
    // The library would write NaN as null and throw on bad UTF-8 only part-way: check first, so
    // that nothing is written that could not be read back. Each record sits below the envelope
    // object and the records array.
    for (std::size_t index = 0; index < records.size(); ++index)
        if (const auto fault = Platform::jsonFault(records[index], 2))
            throw std::invalid_argument("record " + std::to_string(index) + " holds " + describe(*fault));

    // nlohmann::json objects are ordered maps, so every level comes out with sorted keys.
    const nlohmann::json envelope = {
        {"format", m_format},
        {"records", std::move(records)},
        {"version", m_version},
    };
    std::string bytes = envelope.dump(2) + "\n";
    // The final newline counts towards the size, and a text of exactly the limit is still
    // accepted.
    if (std::ssize(bytes) > CoordinatedFile::readLimitBytes)
        throw std::invalid_argument("the file would pass the " + std::to_string(CoordinatedFile::readLimitBytes)
                                    + " bytes a read takes in");
    return bytes;
}

void RecordFileBase::replaceFile(const CoordinatedFile& file, const std::string& bytes) const
{
    // A failing hook leaves the temporary file for the next update to sweep.
    throwIf(file.replace(bytes, [this](CoordinatedFile::ReplaceStage stage) {
        // The hook is normally empty, and calling an empty std::function would throw, hence the
        // test.
        if (stage == CoordinatedFile::ReplaceStage::beforeRename && m_beforeReplace)
            m_beforeReplace();
    }));
}

} // namespace VeltraneUI
