#pragma once

#include <Platform/CoordinatedFile.h>
#include <Platform/NotificationRequest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VeltraneNotifier {

// What the agent keeps between runs.
struct PendingState {
    Platform::NotificationAuthorizationStatus authorization = Platform::NotificationAuthorizationStatus::notDetermined;
    std::vector<Platform::NotificationRequest> requests;   // in the order they were first added
    // The program that added each request, by identifier; a request without one is the app's.
    std::map<std::string, std::string> owners;
    // The version of the file this state was read from or written as; none when unknown.
    std::optional<Platform::FileStamp> stamp;
};

// The agent's file of pending requests and the user's answer on notifications, in
// `$XDG_DATA_HOME/veltrane/notifications.json`: read and written whole under the file's lock, created
// with mode 0600 in a 0700 folder. A file that cannot be read as ours is kept aside as
// "notifications.json.corrupt" (or -2, -3 ..., the oldest removed past
// Platform::CoordinatedFile::keptCopiesLimit) and the agent starts empty; the file is replaced only
// once its copy exists. A file larger than Platform::CoordinatedFile::readLimitBytes is moved aside
// under such a name. A FIFO or anything but a regular file in its place is neither read nor
// replaced. A malformed entry alone is dropped.
class PendingStore {
public:
    explicit PendingStore(std::filesystem::path file);

    [[nodiscard]] static std::filesystem::path defaultFile();

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return m_file; }

    // The state on disk; empty when there is no file or it is unreadable.
    [[nodiscard]] PendingState load() const;
    // The file's version now, without reading it; none when there is no file.
    [[nodiscard]] std::optional<Platform::FileStamp> stamp() const;

    // Applies `change` to the state on disk and writes the result, all under the exclusive lock.
    // False when the file could not be written; it then holds what it held. `result` receives the
    // changed state either way.
    bool update(const std::function<void(PendingState&)>& change, PendingState* result = nullptr) const;

private:
    // None when `bytes` is not our file.
    [[nodiscard]] static std::optional<PendingState> decode(const std::string& bytes);

    std::filesystem::path m_file;
};

} // namespace VeltraneNotifier
