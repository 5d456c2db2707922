#include "Platform/Defaults.h"

#include "Platform/CoordinatedFile.h"
#include "Platform/JsonBounds.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace Platform {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Stage = CoordinatedFile::ReplaceStage;

std::mutex observerMutex;
std::function<void(Defaults::WriteStage)> writeObserver;

void notify(Stage stage)
{
    std::function<void(Defaults::WriteStage)> observer;
    {
        const std::lock_guard lock(observerMutex);
        observer = writeObserver;
    }
    if (observer)
        observer(stage == Stage::partlyWritten ? Defaults::WriteStage::partlyWritten : Defaults::WriteStage::beforeRename);
}

// The document of a file read whole: none when it is not JSON, nested too deep or not an object.
std::optional<json> parseDocument(const std::string& bytes)
{
    try {
        json document = parseBoundedJson(bytes);
        if (document.is_object())
            return document;
    } catch (const json::exception&) {
    } catch (const JsonTooDeep&) {
    }
    return std::nullopt;
}

bool tooLarge(const FileError& error)
{
    return error.code == FileErrorCode::readFile && error.errorNumber == EFBIG;
}

DefaultsError lockError(const FileError& error)
{
    return error.code == FileErrorCode::resolveLink ? DefaultsError::writeFailed : DefaultsError::lockFailed;
}

fs::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else the fallback below home.
fs::path xdgFolder(const char* variable, const fs::path& fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    return homeFolder() / fallbackBelowHome;
}

} // namespace

struct Defaults::Memo {
    std::mutex mutex;
    std::optional<FileStamp> stamp;   // none: nothing read yet, or the last read failed
    json document = json::object();
    bool failed = false;              // the file exists but the last read failed
};

Defaults::Defaults(std::filesystem::path file) : m_file(std::move(file)), m_memo(std::make_shared<Memo>()) {}

Defaults Defaults::standard()
{
    return Defaults(xdgFolder("XDG_CONFIG_HOME", ".config") / "veltrane" / "defaults.json");
}

fs::path Defaults::groupContainer()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "veltrane";
}

std::optional<Defaults> Defaults::suite(std::string_view name)
{
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
            || c == '_';
    };
    if (name.empty() || name.size() > 200 || name.front() == '.' || !std::ranges::all_of(name, plain))
        return std::nullopt;
    return Defaults(groupContainer() / (std::string(name) + ".defaults.json"));
}

void Defaults::setWriteObserver(std::function<void(WriteStage)> observer)
{
    const std::lock_guard lock(observerMutex);
    writeObserver = std::move(observer);
}

// Call with m_memo->mutex held.
const json& Defaults::document() const
{
    Memo& memo = *m_memo;
    CoordinatedFile file(m_file);
    if (const auto stamp = file.stamp(); stamp && stamp == memo.stamp)
        return memo.document;
    file.lockShared();
    FileContents contents;
    const auto error = file.read(contents);
    memo.failed = error && !tooLarge(*error);
    if (error || !contents.exists) {
        // A file too large to read is a verdict, as one that does not parse: it reads as empty.
        memo.stamp = error && tooLarge(*error) ? file.stamp() : std::nullopt;
        memo.document = json::object();
        return memo.document;
    }
    memo.document = parseDocument(contents.bytes).value_or(json::object());
    memo.stamp = contents.stamp;
    return memo.document;
}

std::optional<json> Defaults::entry(std::string_view key, std::string_view kind) const
{
    const std::lock_guard lock(m_memo->mutex);
    const json& document = this->document();
    const auto found = document.find(key);
    if (found == document.end() || !found->is_object() || found->size() != 1)
        return std::nullopt;
    const auto value = found->find(kind);
    if (value == found->end())
        return std::nullopt;
    return *value;
}

bool Defaults::contains(std::string_view key) const
{
    const std::lock_guard lock(m_memo->mutex);
    return document().contains(key);
}

bool Defaults::readable() const
{
    const std::lock_guard lock(m_memo->mutex);
    (void)document();
    return !m_memo->failed;
}

std::optional<std::string> Defaults::string(std::string_view key) const
{
    const auto value = entry(key, "string");
    return value && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

std::optional<bool> Defaults::boolean(std::string_view key) const
{
    const auto value = entry(key, "bool");
    return value && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(std::string_view key) const
{
    const auto value = entry(key, "integer");
    if (!value || !value->is_number_integer())
        return std::nullopt;
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return value->get<std::int64_t>();
}

std::optional<double> Defaults::real(std::string_view key) const
{
    const auto value = entry(key, "double");
    return value && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<Defaults::Data> Defaults::data(std::string_view key) const
{
    const auto value = entry(key, "data");
    if (!value || !value->is_string())
        return std::nullopt;
    const auto& text = value->get_ref<const std::string&>();
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return Data(decoded.decoded.begin(), decoded.decoded.end());
}

std::optional<json> Defaults::array(std::string_view key) const
{
    auto value = entry(key, "array");
    return value && value->is_array() ? value : std::nullopt;
}

std::optional<json> Defaults::dictionary(std::string_view key) const
{
    auto value = entry(key, "dictionary");
    return value && value->is_object() ? value : std::nullopt;
}

std::optional<DefaultsError> Defaults::setString(std::string_view key, std::string_view value)
{
    return write(key, "string", std::string(value));
}

std::optional<DefaultsError> Defaults::setBoolean(std::string_view key, bool value)
{
    return write(key, "bool", value);
}

std::optional<DefaultsError> Defaults::setInteger(std::string_view key, std::int64_t value)
{
    return write(key, "integer", value);
}

std::optional<DefaultsError> Defaults::setReal(std::string_view key, double value)
{
    return write(key, "double", value);
}

std::optional<DefaultsError> Defaults::setData(std::string_view key, const Data& value)
{
    const QByteArray bytes(reinterpret_cast<const char*>(value.data()), static_cast<qsizetype>(value.size()));
    return write(key, "data", bytes.toBase64().toStdString());
}

std::optional<DefaultsError> Defaults::setArray(std::string_view key, const json& value)
{
    if (!value.is_array())
        return DefaultsError::invalidValue;
    return write(key, "array", value);
}

std::optional<DefaultsError> Defaults::setDictionary(std::string_view key, const json& value)
{
    if (!value.is_object())
        return DefaultsError::invalidValue;
    return write(key, "dictionary", value);
}

std::optional<DefaultsError> Defaults::remove(std::string_view key)
{
    return store(key, std::nullopt);
}

std::optional<DefaultsError> Defaults::write(std::string_view key, std::string_view kind, const json& value)
{
    // Checked before any copy: copying a value nested too deep would itself exhaust the stack.
    // The value sits two levels down: file object, entry object, value.
    if (jsonFault(json(std::string(key))) || jsonFault(value, 2))
        return DefaultsError::invalidValue;
    return store(key, json{{std::string(kind), value}});
}

std::optional<DefaultsError> Defaults::store(std::string_view key, std::optional<json> newEntry)
{
    return modify([&](json& document, bool& changed) -> std::optional<DefaultsError> {
        const std::string name(key);
        if (newEntry)
            document[name] = std::move(*newEntry);
        else if (document.erase(name) == 0)
            return std::nullopt;
        changed = true;
        return std::nullopt;
    });
}

std::optional<DefaultsError> Defaults::updateArray(std::string_view key, const std::function<void(json&)>& change)
{
    return update(key, "array", change);
}

std::optional<DefaultsError> Defaults::updateDictionary(std::string_view key, const std::function<void(json&)>& change)
{
    return update(key, "dictionary", change);
}

std::optional<DefaultsError> Defaults::update(std::string_view key, std::string_view kind,
                                              const std::function<void(json&)>& change)
{
    if (jsonFault(json(std::string(key))))
        return DefaultsError::invalidValue;
    return modify([&](json& document, bool& changed) -> std::optional<DefaultsError> {
        const std::string name(key);
        const std::string kindName(kind);
        json value = kind == "array" ? json::array() : json::object();
        if (const auto found = document.find(name); found != document.end() && found->is_object() && found->size() == 1)
            if (const auto stored = found->find(kindName); stored != found->end() && stored->type() == value.type())
                value = *stored;
        change(value);
        if (value.type() != (kind == "array" ? json::value_t::array : json::value_t::object) || jsonFault(value, 2))
            return DefaultsError::invalidValue;
        document[name] = json{{kindName, std::move(value)}};
        changed = true;
        return std::nullopt;
    });
}

std::optional<DefaultsError> Defaults::modify(const std::function<std::optional<DefaultsError>(json&, bool&)>& edit)
{
    if (m_file.has_parent_path() && CoordinatedFile::makeFolders(m_file.parent_path()))
        return DefaultsError::directoryUnavailable;
    CoordinatedFile file(m_file);
    if (const auto error = file.lockExclusive())
        return lockError(*error);

    // Only a file read whole that does not parse, or one too large to read, may be set aside; any
    // other failed read is no verdict.
    FileContents contents;
    const auto readError = file.read(contents);
    if (readError && !tooLarge(*readError))
        return DefaultsError::readFailed;
    std::optional<json> document = readError || !contents.exists ? json::object() : parseDocument(contents.bytes);
    const bool unparseable = !document;
    if (unparseable)
        document = json::object();

    bool changed = false;
    if (const auto error = edit(*document, changed); error || !changed)
        return error;

    if (readError && file.setAside(".unreadable"))
        return DefaultsError::writeFailed;
    if (unparseable && file.keepCopy(contents.bytes, ".unreadable"))
        return DefaultsError::writeFailed;
    if (file.replace(document->dump(2) + "\n", notify))
        return DefaultsError::writeFailed;
    return std::nullopt;
}

} // namespace Platform
