#pragma once

#include "Account/AccountWire.h"
#include "Account/CloudSync.h"

#include <QObject>
#include <QPointer>

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class QThreadPool;

namespace Platform {
class HttpTransport;
}

namespace VeltraneUI {

class AccountTokenStore;

// The one client of the account API: the session, the signed-in account and its devices, and the
// cloud-sync round with the shadow it keeps in its file. Main thread; requests complete later on it,
// token-store calls run on a thread of the service's own, one after another, and so do the writes
// of the shadow file on another.
//
// Every reply belongs to the session it was sent under: a sign-in, sign-out, wipe or deletion starts a
// new generation, and replies of an older one are dropped (a sync round then ends without saving).
//
// A round that brings records writes its journal (`cloud-sync-round.json` beside the shadow) before
// the app writes them, notes there once the app holds them, and the shadow that follows removes it.
// A journal still there at the next round (the app was stopped in between, the disk was full, a
// store's work failed) is settled against the records the app holds, field by field, and stored
// before that round goes on: what they hold as the round wrote it joins the shadow, what the user
// changed or deleted since goes out as the user's, the rest is pulled again, so nothing the round
// brought is sent back as this computer's edit. A journal that cannot be read makes the rounds
// doubtful until one ends well: what the records hold beyond the shadow goes out no newer than the
// shadow's cells.
class AccountService : public QObject {
    Q_OBJECT
public:
    using Failure = AccountWire::Failure;
    using Result = std::function<void(std::optional<Failure>)>;

    enum class SignOutReason { signedOut, deleted, expired };

    struct SyncState {
        enum class Case { idle, syncing, done, failed };
        Case which = Case::idle;
        std::int64_t atMs = 0;   // done: when the round finished
        Failure failure;         // failed: why

        static SyncState idle() { return {}; }
        static SyncState syncing() { return {Case::syncing, 0, {}}; }
        static SyncState done(std::int64_t atMs) { return {Case::done, atMs, {}}; }
        static SyncState failed(Failure failure) { return {Case::failed, 0, failure}; }
        friend bool operator==(const SyncState& a, const SyncState& b)
        {
            return a.which == b.which && (a.which != Case::done || a.atMs == b.atMs)
                && (a.which != Case::failed || a.failure == b.failure);
        }
    };

    struct Setup {
        std::string baseURL;                           // the service's base, with or without a final "/"
        Platform::HttpTransport* transport = nullptr;  // outlives the service
        AccountTokenStore* tokens = nullptr;           // outlives the service
        std::optional<std::filesystem::path> shadowFile;   // none: the shadow lives in memory only
        std::string deviceKey;
        std::string platform = "linux";
        std::string deviceName;
    };

    // One sync round's input: every own event and every reminder, the kinds whose record file could
    // not be read (their missing records are no deletions), and the current time.
    struct RoundInput {
        std::vector<CloudSync::Local> local;
        std::set<CloudSync::Kind> untrustedKinds;
        std::int64_t nowMs = 0;
    };

    static constexpr std::size_t pushBatchSize = 200;
    static constexpr std::size_t overriddenLimit = 50;
    // The largest sync replies read: a push reply of one batch, a pull page.
    static constexpr std::size_t pushReplyLimit = 4 * 1024 * 1024;
    static constexpr std::size_t pullReplyLimit = 16 * 1024 * 1024;
    // What one round's pull takes in: this many bytes of pages, and as many records as an archive
    // holds (DataArchive::maxEntries) beyond those the shadow knows and the round pushes. A round
    // that reaches either stops asking and keeps what it took in; the next round goes on from there.
    // One page past the whole allowance is no feed: the round fails.
    static constexpr std::int64_t pullBytesLimit = 24 * 1024 * 1024;
    // The most pulled records the main thread takes in at one go; the rest of a page waits for the
    // next turn of the event loop.
    static constexpr std::size_t absorbSlice = 1000;
    // The largest shadow file read back; a larger one is never written.
    static constexpr std::int64_t shadowFileLimit = 64 * 1024 * 1024;
    // Deletions held for the user's answer: all live records, or more than half of more than this.
    static constexpr std::size_t massDeletionFloor = 10;

    // How a write of the shadow or of a round's journal ended. A file of more than shadowFileLimit
    // would not be read back, so it is not written.
    enum class Written { done, tooLarge, failed };
    // Whether a shadow stored removes the journal: it does when it holds what the journal's round
    // settled, or a reset.
    enum class JournalAfter { keep, remove };
    // The journal of the shadow file `shadowFile`.
    [[nodiscard]] static std::filesystem::path journalFile(const std::filesystem::path& shadowFile);

    // Reads the shadow file; sends nothing. start() then reads the stored token.
    explicit AccountService(Setup setup, QObject* parent = nullptr);
    ~AccountService() override;

    // Reads the stored token off the main thread; `ready` follows, with isSignedIn set.
    void start();

    [[nodiscard]] const std::optional<AccountWire::Account>& account() const noexcept { return m_account; }
    [[nodiscard]] const std::vector<AccountWire::Device>& devices() const noexcept { return m_devices; }
    [[nodiscard]] const SyncState& syncState() const noexcept { return m_syncState; }
    [[nodiscard]] const std::vector<std::string>& overridden() const noexcept { return m_overridden; }
    [[nodiscard]] bool isSignedIn() const noexcept { return m_token.has_value(); }
    [[nodiscard]] std::optional<SignOutReason> lastSignOut() const noexcept { return m_lastSignOut; }
    [[nodiscard]] bool restored() const noexcept { return m_restored; }
    [[nodiscard]] bool syncing() const noexcept { return m_round != nullptr; }
    [[nodiscard]] const CloudSync::Shadow& shadow() const noexcept { return m_shadow; }
    [[nodiscard]] std::uint64_t generation() const noexcept { return m_generation; }
    // The last round finished well but stopped at its allowance with the feed not at its end: the
    // next round should start at once.
    [[nodiscard]] bool moreToPull() const noexcept { return m_moreToPull; }

    void requestCode(const std::string& email, const std::string& purpose, const std::string& locale, Result done);
    void login(const std::string& email, const std::string& password, const std::string& code,
               const std::string& locale, Result done);
    void registerAccount(const std::string& email, const std::string& code, const std::string& password,
                         const std::string& locale, Result done);
    void reset(const std::string& email, const std::string& code, const std::string& password, Result done);
    // Ends the local session whatever the server answers.
    void logout(std::function<void()> done = {});
    void requestDeleteCode(Result done);
    void deleteAccount(const std::string& code, Result done);
    void signOutDevice(std::int64_t id, Result done);
    void refresh(Result done = {});
    void wipeCloud(Result done);

    // One sync round. `done` gets the operations the app must apply, in order (also those gathered
    // before a failure); the app then calls finishRound() with the keys whose apply failed or was
    // passed over, and only then is the shadow stored. A refused round (signed out, one running,
    // no backup) gives an empty list and needs no finish.
    void sync(RoundInput input, std::function<void(std::vector<CloudSync::Apply>)> done);
    // Stores the round's shadow, unless the session or the shadow changed meanwhile. Keys the app
    // could not apply keep their earlier entries: `failedKeys` (a write failed, the user edited the
    // record meanwhile) are pulled again by the next round, `refusedKeys` (fields that make no item)
    // are not. `storeFailure`: the app could not write what the round brought (a record file would
    // pass its size cap), so the round fails with it and its cursor stays where it was. The file is
    // written off the main thread; the round ends (syncing false, its state published) once it is,
    // and then `stored` is called. When no round waits for it, only `stored` is called.
    void finishRound(const std::set<CloudSync::Key>& failedKeys = {}, const std::set<CloudSync::Key>& refusedKeys = {},
                     std::optional<Failure> storeFailure = std::nullopt, std::function<void()> stored = {});
    // Ends the round instead of finishRound() when the app cannot tell what it wrote of it (a store's
    // work failed part-way): the round fails with `failure`, nothing of it is stored, and the next
    // round settles its journal against the records. Then `stored` is called.
    void abandonRound(Failure failure, std::function<void()> stored = {});

    // Deletions a round held back because they would empty most of the account.
    [[nodiscard]] const std::vector<CloudSync::Key>& heldDeletions() const noexcept { return m_heldDeletions; }
    // The user keeps the records: the upserts that bring them back from the shadow.
    [[nodiscard]] std::vector<CloudSync::Apply> keepHeldDeletions();
    // The user deletes them on every device: the next round pushes them.
    void confirmHeldDeletions();

signals:
    void ready();
    void accountChanged();
    void devicesChanged();
    void syncStateChanged();
    void overriddenChanged();
    void signedInChanged();
    void lastSignOutChanged();
    void heldDeletionsChanged();
    // One step of the main thread took in this many pulled records (at most absorbSlice).
    void pulledRecordsTaken(int count);

private:
    struct Reply {
        std::optional<std::string> bytes;
        std::optional<Failure> failure;
        bool tooLarge = false;   // the body passed the request's limit
    };
    struct Round;
    struct PulledPage;

    void send(const std::string& method, const std::string& path, const nlohmann::json* body, bool awaitingMail,
              std::size_t replyLimit, std::function<void(Reply)> done);
    void startSession(const std::string& path, nlohmann::json fields, bool awaitingMail, Result done);
    void endSession(SignOutReason reason);
    void loadDevices(Result done);
    // Writes the shadow as a sign-in, wipe or deletion reset it, and removes the journal; a shadow
    // that cannot be written is removed instead. Until the shadow lands no round settles a journal,
    // and the next round stores it before anything else.
    void storeReset();
    // Writes the reset's shadow, unless a write of it landed already, then `then` gets the outcome.
    void storeResetAgain(std::function<void(Written)> then);
    // Writes `shadow` on the writer thread after every write asked for before (each lands, in the
    // order asked, so a later one replaces it), then, unless told to keep it, removes the journal;
    // `then` gets the outcome on the main thread.
    void storeShadow(std::shared_ptr<const CloudSync::Shadow> shadow, std::function<void(Written)> then,
                     JournalAfter journal = JournalAfter::remove);
    // The same for a round's journal; only with a shadow file.
    void storeJournal(std::shared_ptr<const CloudSync::Journal> journal, std::function<void(Written)> then);
    // Work for the shadow writer thread, and its outcome on the main thread while the service lives.
    void onShadowWriter(std::function<Written()> work, std::function<void(Written)> then);
    // The end of a finished round once its shadow is stored, or could not be.
    void settleRound(CloudSync::Shadow& shadow, Written written);
    // Hands the round's operations to the app, which then finishes the round.
    void handOverRound();
    // Ends the round without storing anything of it, failed with `failure` or else idle; what it
    // took in is asked for again by the next round.
    void dropRound(std::optional<Failure> failure);
    // Frees `doomed` on the shadow writer thread: some thousand records take longer than the window
    // may wait.
    template <typename T>
    void retire(std::shared_ptr<T> doomed);
    void setSyncState(SyncState state);
    void setHeld(std::vector<CloudSync::Key> keys);
    // Work for the token thread, and its result back on the main thread while the service lives.
    template <typename T>
    void onTokenThread(std::function<T()> work, std::function<void(T)> then);

    // The decoded reply of a request of session `generation`, or none after telling `done` why.
    template <typename Decoded>
    std::optional<Decoded> sessionReply(const Reply& reply, std::uint64_t generation, const Result& done,
                                        std::optional<Decoded> (*read)(std::string_view));
    // The completion of a round's request: reads the reply off the main thread and hands `then` the
    // decoded reply (never none), or ends the round (session changed, request failed, reply unreadable).
    template <typename Decoded>
    using Reader = std::function<std::optional<Decoded>(std::string_view)>;
    template <typename Decoded>
    std::function<void(Reply)> roundReply(Reader<Decoded> read, std::function<void(std::optional<Decoded>)> then);
    template <typename Decoded>
    void readRoundReply(Reply reply, Reader<Decoded> read, std::function<void(std::optional<Decoded>)> then);
    // The round's pushes worked out: held deletions set aside, new records remembered, batches cut,
    // then the first batch sent.
    void startPushes(std::vector<CloudSync::Push> pushes);
    void absorbIntoRound(std::span<const CloudSync::Remote> items, CloudSync::CursorMove cursor);
    void pushBatch(std::size_t index);
    void pull();
    // Takes in a pull page from item `from` on, one slice per turn of the event loop.
    void takePage(std::shared_ptr<const AccountWire::PullReply> page, std::size_t from, std::int64_t cursorBefore);
    void endRound(std::optional<Failure> failure);
    [[nodiscard]] bool roundCurrent(const Round& round) const;

    Setup m_setup;
    std::unique_ptr<QThreadPool> m_tokenThread;
    std::unique_ptr<QThreadPool> m_shadowWriter;   // one thread: the writes land in the order asked
    std::optional<std::string> m_token;
    std::uint64_t m_generation = 0;
    // Counts the times a sign-in, wipe or deletion replaced the shadow: a round's stored shadow is
    // taken in only while this stays, even when the session ended meanwhile.
    std::uint64_t m_shadowResets = 0;
    // The last reset is not in the file yet: the journal there is older than it.
    bool m_resetUnstored = false;
    // The count of the last reset whose shadow landed, set by the writer thread.
    std::atomic<std::uint64_t> m_storedResets = 0;
    std::optional<AccountWire::Account> m_account;
    std::vector<AccountWire::Device> m_devices;
    SyncState m_syncState;
    std::vector<std::string> m_overridden;
    std::optional<SignOutReason> m_lastSignOut;
    bool m_restored = false;
    CloudSync::Shadow m_shadow;
    std::unique_ptr<Round> m_round;
    bool m_moreToPull = false;
    std::vector<CloudSync::Key> m_heldDeletions;
    std::set<CloudSync::Key> m_confirmedDeletions;
};

} // namespace VeltraneUI
