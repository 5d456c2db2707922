#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class DefaultsError {
    directoryUnavailable,   // the folder could not be created or opened
    lockFailed,             // the sibling lock file could not be opened or locked
    readFailed,             // the file exists but could not be read (permissions, no descriptors left); untouched
    writeFailed,            // writing, syncing or renaming the new file failed; the old file is whole
    invalidValue,           // the value cannot be stored (not finite, not UTF-8, wrong JSON kind, too deep)
};

// User defaults: typed values under string keys in one JSON file per suite. A getter looks at the
// file's stamp (inode, size, modification time) and reads the file again, under a shared lock when
// the lock file can be had, only when the stamp changed, so values written by another process are
// seen at once and an unchanged file is read once. A write takes an exclusive lock on the sibling
// ".<name>.lock", re-reads the file, changes only its own key and replaces the file whole
// (Platform::CoordinatedFile), so two writers never lose each other's keys and a crash leaves the old
// file whole. A value of another type than the one asked for reads as absent.
//
// A file that was read whole but holds no JSON object (or one nested deeper than jsonDepthLimit)
// reads as empty; the next write first keeps a copy of it as "<name>.unreadable" (then
// "<name>.unreadable-2" and so on, never replacing an earlier copy, at most
// CoordinatedFile::keptCopiesLimit of them). A file larger than CoordinatedFile::readLimitBytes
// reads as empty too, and the next write moves it aside under such a name. A file that cannot be
// read at all (no access, no descriptors left, a FIFO or another non-regular file in its place) is
// never replaced: the write fails with readFailed. A symbolic link is written through to the file
// it leads to.
//
// The file holds one object; each key maps to a one-entry object naming the kind:
//   {"settings.preferences": {"dictionary": {...}}, "widget.snapshot.v1": {"data": "<base64>"}}
// Arrays and dictionaries hold plain JSON values (strings, booleans, numbers, arrays, objects).
class Defaults {
public:
    using Data = std::vector<std::uint8_t>;

    explicit Defaults(std::filesystem::path file);

    // $XDG_CONFIG_HOME/veltrane/defaults.json (~/.config when the variable is unset or relative).
    [[nodiscard]] static Defaults standard();
    // The suite shared by the app and the widget: <group container>/<name>.defaults.json. None when the
    // name is not a plain file name (letters, digits, '.', '-', '_', not starting with '.').
    [[nodiscard]] static std::optional<Defaults> suite(std::string_view name);
    // $XDG_DATA_HOME/veltrane (~/.local/share when unset or relative); created mode 0700 on first write.
    [[nodiscard]] static std::filesystem::path groupContainer();

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return m_file; }

    [[nodiscard]] std::optional<std::string> string(std::string_view key) const;
    [[nodiscard]] std::optional<bool> boolean(std::string_view key) const;
    [[nodiscard]] std::optional<std::int64_t> integer(std::string_view key) const;
    [[nodiscard]] std::optional<double> real(std::string_view key) const;
    [[nodiscard]] std::optional<Data> data(std::string_view key) const;
    [[nodiscard]] std::optional<nlohmann::json> array(std::string_view key) const;
    [[nodiscard]] std::optional<nlohmann::json> dictionary(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;
    // False while the file exists but cannot be read; the getters then read every key as absent.
    [[nodiscard]] bool readable() const;

    // Each returns none on success. On failure the file keeps its previous content.
    std::optional<DefaultsError> setString(std::string_view key, std::string_view value);
    std::optional<DefaultsError> setBoolean(std::string_view key, bool value);
    std::optional<DefaultsError> setInteger(std::string_view key, std::int64_t value);
    std::optional<DefaultsError> setReal(std::string_view key, double value);
    std::optional<DefaultsError> setData(std::string_view key, const Data& value);
    std::optional<DefaultsError> setArray(std::string_view key, const nlohmann::json& value);
    std::optional<DefaultsError> setDictionary(std::string_view key, const nlohmann::json& value);
    std::optional<DefaultsError> remove(std::string_view key);

    // Read-modify-write of one array or dictionary under the exclusive lock: `change` gets the value
    // stored now (empty when absent or of another kind) and edits it; the result is stored. For
    // changes that must not undo what another writer stored in the same value meanwhile.
    std::optional<DefaultsError> updateArray(std::string_view key, const std::function<void(nlohmann::json&)>& change);
    std::optional<DefaultsError> updateDictionary(std::string_view key, const std::function<void(nlohmann::json&)>& change);
    // Where a write stands, for tests that stop a writing process part-way.
    enum class WriteStage { partlyWritten, beforeRename };
    static void setWriteObserver(std::function<void(WriteStage)> observer);

private:
    struct Memo;

    [[nodiscard]] std::optional<nlohmann::json> entry(std::string_view key, std::string_view kind) const;
    [[nodiscard]] const nlohmann::json& document() const;
    std::optional<DefaultsError> write(std::string_view key, std::string_view kind, const nlohmann::json& value);
    std::optional<DefaultsError> store(std::string_view key, std::optional<nlohmann::json> entry);
    // Runs `edit` on the document read under the exclusive lock and writes it when `edit` returns true.
    std::optional<DefaultsError> modify(const std::function<std::optional<DefaultsError>(nlohmann::json&, bool&)>& edit);
    std::optional<DefaultsError> update(std::string_view key, std::string_view kind,
                                        const std::function<void(nlohmann::json&)>& change);

    std::filesystem::path m_file;
    // The last document read and the stamp of the file it came from; copies share it.
    std::shared_ptr<Memo> m_memo;
};

} // namespace Platform
