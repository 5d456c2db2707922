#include "Account/AccountService.h"

#include "Account/AccountTokenStore.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/HttpTransport.h>
#include <Platform/JsonBounds.h>

#include "DataTransfer/DataArchive.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <utility>

namespace VeltraneUI {

namespace {

using ServiceJson = nlohmann::json;

constexpr std::size_t ordinaryReplyLimit = 256 * 1024;

std::string requestURL(const std::string& base, const std::string& path)
{
    std::string url = base;
    if (url.empty() || url.back() != '/')
        url += '/';
    return url + path;
}

// A journal holds a whole shadow and the keys of what its round writes.
constexpr std::int64_t journalFileLimit = AccountService::shadowFileLimit + 16 * 1024 * 1024;

// The JSON in `file`, read under its shared lock; none when it is missing, larger than `limit` or
// unreadable.
std::optional<ServiceJson> readJsonFile(const std::filesystem::path& file, std::int64_t limit)
{
    Platform::CoordinatedFile coordinated(file);
    coordinated.lockShared();
    Platform::FileContents contents;
    if (coordinated.read(contents, limit) || !contents.exists || std::ssize(contents.bytes) > limit)
        return std::nullopt;
    try {
        return Platform::parseBoundedJson(contents.bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

CloudSync::Shadow readShadowFile(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return {};
    // The shadow of a few thousand records is some megabytes; a larger file is not ours.
    const auto json = readJsonFile(*file, AccountService::shadowFileLimit);
    return json ? CloudSync::readShadow(*json).value_or(CloudSync::Shadow{}) : CloudSync::Shadow{};
}

// What the journal's place holds: nothing, a journal, or a file that cannot be read as one
// (truncated, empty, too large, unreadable), which tells only that a round was cut short.
struct JournalRead {
    bool damaged = false;
    std::optional<CloudSync::Journal> journal;
};

JournalRead readJournalFile(const std::filesystem::path& shadowFile)
{
    const std::filesystem::path file = AccountService::journalFile(shadowFile);
    std::error_code error;
    const auto type = std::filesystem::status(file, error).type();
    // Something other than a file there (a folder, say) is none of ours; the next write sets it aside.
    if (type == std::filesystem::file_type::not_found || (!error && type != std::filesystem::file_type::regular))
        return {};
    Platform::CoordinatedFile coordinated(file);
    coordinated.lockShared();
    Platform::FileContents contents;
    if (error || coordinated.read(contents, journalFileLimit) || std::ssize(contents.bytes) > journalFileLimit)
        return {true, std::nullopt};
    if (!contents.exists)
        return {};
    try {
        auto journal = CloudSync::readJournal(Platform::parseBoundedJson(contents.bytes));
        return {!journal, std::move(journal)};
    } catch (const std::exception&) {
        return {true, std::nullopt};
    }
}

// Something other than a file at the journal's place (a folder, say) is none of ours and would fail
// every write and removal of the journal for ever: it is moved beside it, under a name of its own.
// False when it is there and cannot be moved.
bool setAsideFromJournal(const std::filesystem::path& journal)
{
    std::error_code error;
    const auto type = std::filesystem::status(journal, error).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular)
        return true;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::filesystem::path aside = journal;
        aside += attempt == 1 ? ".set-aside" : ".set-aside-" + std::to_string(attempt);
        if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found)
            continue;
        std::filesystem::rename(journal, aside, error);
        return !error;
    }
    return false;
}

using Written = AccountService::Written;

// The round's failure for a write of the shadow or the journal that did not land: one too large for
// its file is the server's feed passing what this computer keeps, any other the disk's.
AccountService::Failure writeFailure(Written written)
{
    using Failure = AccountService::Failure;
    return Failure::of(written == Written::tooLarge ? Failure::Case::other : Failure::Case::storage);
}

// Replaces `path` whole with `json` under the file's lock. One that would pass what a read takes
// back is not written: read back as nothing, a shadow would push every record again and lose every
// deletion.
Written writeJsonFile(const std::filesystem::path& path, const ServiceJson& json, std::int64_t limit)
{
    const std::string bytes = json.dump(-1, ' ', false, ServiceJson::error_handler_t::replace);
    if (std::ssize(bytes) > limit)
        return Written::tooLarge;
    Platform::CoordinatedFile file(path);
    if (Platform::CoordinatedFile::makeFolders(path.parent_path()) || file.lockExclusive() || file.replace(bytes))
        return Written::failed;
    return Written::done;
}

// Removes the journal of shadow file `path`, setting aside whatever else stands there.
bool removeJournal(const std::filesystem::path& path)
{
    const std::filesystem::path journal = AccountService::journalFile(path);
    std::error_code error;
    std::filesystem::remove(journal, error);
    return setAsideFromJournal(journal) && !std::filesystem::exists(journal, error) && !error;
}

// The shadow, then, with `journal` remove, the journal removed: the round it recorded is settled
// in this shadow, or was given up with the shadow it started from.
Written writeShadowFile(const std::filesystem::path& path, const CloudSync::Shadow& shadow,
                        AccountService::JournalAfter journal)
{
    const Written written = writeJsonFile(path, CloudSync::toJson(shadow), AccountService::shadowFileLimit);
    if (written != Written::done || journal == AccountService::JournalAfter::keep)
        return written;
    return removeJournal(path) ? Written::done : Written::failed;
}

// A journal written whole. Its shadow is held to the shadow's own cap: a round whose shadow could
// never be stored is not applied either.
Written writeJournalFile(const std::filesystem::path& shadowFile, const CloudSync::Journal& journal)
{
    const std::filesystem::path file = AccountService::journalFile(shadowFile);
    if (!setAsideFromJournal(file))
        return Written::failed;
    const ServiceJson json = CloudSync::toJson(journal);
    // `{"applying":A,"shadow":S}` is S and A and 23 bytes, and `,"doubtful":true` 16 more.
    const std::int64_t applying = std::ssize(json.at("applying").dump());
    const std::int64_t limit = std::min(journalFileLimit, AccountService::shadowFileLimit + applying + 23 + 16);
    return writeJsonFile(file, json, limit);
}

void applyToWorking(std::map<CloudSync::Key, CloudSync::Fields>& working, const std::vector<CloudSync::Apply>& ops)
{
    for (const CloudSync::Apply& op : ops) {
        if (op.op == CloudSync::Apply::Op::remove)
            working.erase(op.key);
        else
            working[op.key] = op.fields;
    }
}

} // namespace

// A pull page read off the main thread, or the word that it passed the round's whole allowance.
struct AccountService::PulledPage {
    AccountWire::PullReply reply;
    bool overLimit = false;
    std::int64_t bytes = 0;
};

struct AccountService::Round {
    std::uint64_t generation = 0;
    std::int64_t nowMs = 0;
    std::map<CloudSync::Key, CloudSync::Fields> working;
    std::vector<CloudSync::Apply> ops;
    std::vector<std::vector<CloudSync::Push>> batches;
    // The service's own shadow stays as the round found it (a reset starts a new generation) and
    // is the earlier state of every record; this is the one the round works on.
    CloudSync::Shadow shadow;
    std::function<void(std::vector<CloudSync::Apply>)> done;
    std::map<CloudSync::Key, std::int64_t> pulledSeq;   // the lowest feed position pulled per key
    // Records changed here that this round cannot push (the backup only pulls): the server's copy
    // waits for the push of a later round, whose reply settles which edit is newer.
    std::set<CloudSync::Key> unpushed;
    std::int64_t rewindTo = CloudSync::feedLimit;   // below the first page item passed over for it
    // Records whose deletion waits for the user: a pulled edit must not bring them back meanwhile.
    std::set<CloudSync::Key> held;
    // Pulled records and page bytes left before the round stops asking: a server that never stops
    // sending pages cannot hold one round for ever, nor fill its memory. The rest of the feed is
    // for the next round.
    std::int64_t recordAllowance = 0;
    std::int64_t recordBudget = 0;
    std::int64_t byteBudget = AccountService::pullBytesLimit;
    bool atAllowance = false;
    // Its pushes are being worked out off the main thread, from the shadow as the round found it.
    bool planning = false;
    // Its operations recorded in the journal before the app writes them; the round's shadow is
    // there meanwhile, read by the writer.
    std::shared_ptr<CloudSync::Journal> journal;
    // Finished: the shadow on its way to the file, read by the writer meanwhile.
    std::shared_ptr<CloudSync::Shadow> storing;
    std::uint64_t shadowResets = 0;   // the service's count when the round began
    // It began from a journal that could not be read (Journal::doubtful): nothing of it is stored
    // unless it ends well, so that the next round is as careful.
    bool doubtful = false;
    bool journaled = false;   // its journal is in the file
    bool awaitingFinish = false;
    std::optional<Failure> failure;
};

AccountService::AccountService(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_tokenThread(std::make_unique<QThreadPool>()),
      m_shadowWriter(std::make_unique<QThreadPool>())
{
    m_tokenThread->setMaxThreadCount(1);
    m_shadowWriter->setMaxThreadCount(1);
    m_shadow = readShadowFile(m_setup.shadowFile);
}

std::filesystem::path AccountService::journalFile(const std::filesystem::path& shadowFile)
{
    return shadowFile.parent_path() / "cloud-sync-round.json";
}

AccountService::~AccountService()
{
    // What was asked to be written is in the file when the app ends.
    m_shadowWriter->waitForDone();
    m_tokenThread->waitForDone();
}

template <typename T>
void AccountService::onTokenThread(std::function<T()> work, std::function<void(T)> then)
{
    QPointer<AccountService> guard(this);
    m_tokenThread->start([guard, work = std::move(work), then = std::move(then)]() mutable {
        T result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then = std::move(then), result = std::move(result)]() mutable {
                if (guard)
                    then(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void AccountService::start()
{
    AccountTokenStore* tokens = m_setup.tokens;
    struct Stored {
        std::optional<std::string> token;
        bool refused = false;
    };
    // A stored token is held to the rule of a fresh one: one that would break its request line (an
    // earlier version's, or one written by another program) is no session, and is taken out of the
    // store so it is not read again.
    onTokenThread<Stored>([tokens] {
                              Stored stored{tokens ? tokens->load() : std::nullopt};
                              if (stored.token && !Platform::isCredentialText(*stored.token)) {
                                  stored.token.reset();
                                  stored.refused = true;
                                  tokens->remove();
                              }
                              return stored;
                          },
                          [this](Stored stored) {
                              const bool was = isSignedIn();
                              // A sign-in that finished first wins over the stored token.
                              if (!m_token) {
                                  m_token = std::move(stored.token);
                                  if (stored.refused) {
                                      m_lastSignOut = SignOutReason::expired;
                                      emit lastSignOutChanged();
                                  }
                              }
                              if (was != isSignedIn())
                                  emit signedInChanged();
                              emit ready();
                          });
}

void AccountService::send(const std::string& method, const std::string& path, const ServiceJson* body,
                          bool awaitingMail, std::size_t replyLimit, std::function<void(Reply)> done)
{
    Platform::HttpRequest request;
    request.method = method;
    request.url = requestURL(m_setup.baseURL, path);
    request.headers.emplace_back("Accept", "application/json");
    const std::optional<std::string> carried = m_token;
    if (carried)
        request.headers.emplace_back("Authorization", "Account " + *carried);
    if (body) {
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = body->dump(-1, ' ', false, ServiceJson::error_handler_t::replace);
    }
    request.maxReplyBytes = replyLimit;
    request.channel = awaitingMail ? Platform::HttpChannel::awaitingMail : Platform::HttpChannel::standard;
    if (!m_setup.transport) {
        done({std::nullopt, Failure::of(Failure::Case::network)});
        return;
    }
    QPointer<AccountService> guard(this);
    m_setup.transport->send(std::move(request), [guard, carried, done = std::move(done)](Platform::HttpResult result) {
        if (!guard)
            return;
        if (const auto* failure = std::get_if<Platform::HttpFailure>(&result)) {
            const bool tooLarge = *failure == Platform::HttpFailure::replyTooLarge;
            const bool refused = *failure == Platform::HttpFailure::refusedAddress || tooLarge;
            done({std::nullopt, Failure::of(refused ? Failure::Case::other : Failure::Case::network), tooLarge});
            return;
        }
        auto& reply = std::get<Platform::HttpReply>(result);
        if (reply.status >= 200 && reply.status <= 299) {
            done({std::move(reply.body), std::nullopt});
            return;
        }
        const Failure failure = Failure::fromCode(AccountWire::errorCode(reply.body), reply.status);
        if (reply.status == 401 && failure.which == Failure::Case::unauthorized && carried && guard->m_token == carried)
            guard->endSession(SignOutReason::expired);
        done({std::nullopt, failure});
    });
}

void AccountService::requestCode(const std::string& email, const std::string& purpose, const std::string& locale,
                                 Result done)
{
    const ServiceJson body{{"email", email}, {"purpose", purpose}, {"locale", locale}};
    send("POST", "account/code", &body, true, ordinaryReplyLimit, [done](Reply reply) { done(reply.failure); });
}

void AccountService::login(const std::string& email, const std::string& password, const std::string& code,
                           const std::string& locale, Result done)
{
    startSession("account/login", {{"email", email}, {"password", password}, {"code", code}, {"locale", locale}},
                 code.empty(), std::move(done));
}

void AccountService::registerAccount(const std::string& email, const std::string& code, const std::string& password,
                                     const std::string& locale, Result done)
{
    startSession("account/register", {{"email", email}, {"code", code}, {"password", password}, {"locale", locale}},
                 false, std::move(done));
}

void AccountService::reset(const std::string& email, const std::string& code, const std::string& password, Result done)
{
    const ServiceJson body{{"email", email}, {"code", code}, {"password", password}};
    send("POST", "account/reset", &body, false, ordinaryReplyLimit, [done](Reply reply) { done(reply.failure); });
}

void AccountService::startSession(const std::string& path, ServiceJson fields, bool awaitingMail, Result done)
{
    fields["device_key"] = m_setup.deviceKey;
    fields["device_name"] = m_setup.deviceName;
    fields["platform"] = m_setup.platform;
    const std::uint64_t generation = m_generation;
    send("POST", path, &fields, awaitingMail, ordinaryReplyLimit, [this, generation, done](Reply reply) {
        if (!reply.bytes) {
            done(reply.failure);
            return;
        }
        auto signIn = AccountWire::readSignIn(*reply.bytes);
        if (!signIn) {
            done(Failure::of(Failure::Case::other));
            return;
        }
        AccountTokenStore* tokens = m_setup.tokens;
        const std::string token = signIn->token;
        onTokenThread<bool>([tokens, token] { return tokens && tokens->save(token); },
                            [this, generation, done, signIn = std::move(*signIn)](bool saved) {
                                // Never signed in without a stored token: the next start would not be.
                                if (!saved) {
                                    done(Failure::of(Failure::Case::secretStoreUnavailable));
                                    return;
                                }
                                if (generation != m_generation) {
                                    // Another sign-in or a sign-out came first; its token stands.
                                    done(Failure::of(Failure::Case::other));
                                    return;
                                }
                                ++m_generation;
                                m_token = signIn.token;
                                m_restored = signIn.restored;
                                m_lastSignOut.reset();
                                emit lastSignOutChanged();
                                emit signedInChanged();
                                m_account = signIn.account;
                                emit accountChanged();
                                if (m_shadow.accountEmail != signIn.account.email) {
                                    ++m_shadowResets;
                                    m_shadow = CloudSync::Shadow{0, {}, signIn.account.email, {}};
                                    storeReset();
                                    setHeld({});
                                    m_confirmedDeletions.clear();
                                }
                                loadDevices([done](std::optional<Failure>) { done(std::nullopt); });
                            });
    });
}

void AccountService::endSession(SignOutReason reason)
{
    ++m_generation;
    AccountTokenStore* tokens = m_setup.tokens;
    onTokenThread<bool>([tokens] { return tokens && tokens->remove(); }, [](bool) {});
    m_token.reset();
    m_lastSignOut = reason;
    emit lastSignOutChanged();
    m_restored = false;
    emit signedInChanged();
    m_account.reset();
    emit accountChanged();
    m_devices.clear();
    emit devicesChanged();
    setSyncState(SyncState::idle());
}

void AccountService::logout(std::function<void()> done)
{
    send("POST", "account/logout", nullptr, false, ordinaryReplyLimit, [this, done](Reply) {
        if (isSignedIn())
            endSession(SignOutReason::signedOut);
        if (done)
            done();
    });
}

void AccountService::requestDeleteCode(Result done)
{
    send("POST", "account/delete/code", nullptr, true, ordinaryReplyLimit, [done](Reply reply) { done(reply.failure); });
}

void AccountService::deleteAccount(const std::string& code, Result done)
{
    const ServiceJson body{{"code", code}};
    const std::uint64_t generation = m_generation;
    send("POST", "account/delete", &body, false, ordinaryReplyLimit, [this, generation, done](Reply reply) {
        if (reply.failure || generation != m_generation) {
            done(reply.failure ? reply.failure : Failure::of(Failure::Case::other));
            return;
        }
        endSession(SignOutReason::deleted);
        ++m_shadowResets;
        m_shadow = CloudSync::Shadow{};
        storeReset();
        setHeld({});
        done(std::nullopt);
    });
}

template <typename Decoded>
std::optional<Decoded> AccountService::sessionReply(const Reply& reply, std::uint64_t generation, const Result& done,
                                                    std::optional<Decoded> (*read)(std::string_view))
{
    // A failure publishes nothing, so it may still be told; a success of an older session is dropped.
    if (!reply.bytes) {
        done(reply.failure);
        return std::nullopt;
    }
    if (generation != m_generation) {
        done(Failure::of(Failure::Case::other));
        return std::nullopt;
    }
    auto decoded = read(*reply.bytes);
    if (!decoded)
        done(Failure::of(Failure::Case::other));
    return decoded;
}

void AccountService::loadDevices(Result done)
{
    const std::uint64_t generation = m_generation;
    send("GET", "account/devices", nullptr, false, ordinaryReplyLimit, [this, generation, done](Reply reply) {
        auto devices = sessionReply(reply, generation, done, &AccountWire::readDevices);
        if (!devices)
            return;
        m_devices = std::move(*devices);
        emit devicesChanged();
        done(std::nullopt);
    });
}

void AccountService::refresh(Result done)
{
    if (!done)
        done = [](std::optional<Failure>) {};
    if (!isSignedIn()) {
        done(std::nullopt);
        return;
    }
    const std::uint64_t generation = m_generation;
    send("GET", "account/me", nullptr, false, ordinaryReplyLimit, [this, generation, done](Reply reply) {
        auto account = sessionReply(reply, generation, done, &AccountWire::readAccount);
        if (!account)
            return;
        m_account = std::move(*account);
        emit accountChanged();
        loadDevices(done);
    });
}

void AccountService::signOutDevice(std::int64_t id, Result done)
{
    const std::uint64_t generation = m_generation;
    send("DELETE", "account/devices/" + std::to_string(id), nullptr, false, ordinaryReplyLimit,
         [this, generation, id, done](Reply reply) {
             if (generation != m_generation) {
                 done(reply.failure ? reply.failure : Failure::of(Failure::Case::other));
                 return;
             }
             std::optional<Failure> failure = reply.failure;
             if (!failure || failure->which == Failure::Case::notFound) {
                 failure.reset();
                 std::erase_if(m_devices, [id](const AccountWire::Device& device) { return device.id == id; });
                 emit devicesChanged();
             }
             if (!isSignedIn()) {
                 done(failure);
                 return;
             }
             loadDevices([done, failure](std::optional<Failure>) { done(failure); });
         });
}

void AccountService::wipeCloud(Result done)
{
    const std::uint64_t generation = m_generation;
    send("DELETE", "account/sync", nullptr, false, ordinaryReplyLimit, [this, generation, done](Reply reply) {
        if (reply.failure || generation != m_generation) {
            done(reply.failure ? reply.failure : Failure::of(Failure::Case::other));
            return;
        }
        // A round under way worked from the shadow before the wipe: it must not store it.
        ++m_generation;
        ++m_shadowResets;
        m_shadow.cursor = 0;
        m_shadow.records.clear();
        m_shadow.sent.clear();
        storeReset();
        setHeld({});
        refresh([done](std::optional<Failure>) { done(std::nullopt); });
    });
}

void AccountService::storeReset()
{
    m_resetUnstored = m_setup.shadowFile.has_value();
    if (!m_setup.shadowFile)
        return;
    const std::uint64_t resets = m_shadowResets;
    onShadowWriter(
        [this, resets, file = *m_setup.shadowFile, shadow = std::make_shared<const CloudSync::Shadow>(m_shadow)] {
            if (writeShadowFile(file, *shadow, JournalAfter::remove) == Written::done) {
                m_storedResets.store(resets);
                return Written::done;
            }
            // Removing needs no free space: a restart then starts from no shadow, as the reset does,
            // and never from the one before it or its journal. The reset is still not stored: a
            // restart that finds no shadow of the account sets aside any later journal, so the next
            // round stores it before it writes one.
            std::error_code error;
            (void)removeJournal(file);
            std::filesystem::remove(file, error);
            return Written::failed;
        },
        [this, resets](Written written) {
            if (written == Written::done && resets == m_shadowResets)
                m_resetUnstored = false;
        });
}

void AccountService::storeResetAgain(std::function<void(Written)> then)
{
    const std::uint64_t resets = m_shadowResets;
    onShadowWriter(
        [this, resets, file = *m_setup.shadowFile, shadow = std::make_shared<const CloudSync::Shadow>(m_shadow)] {
            // The writer knows before the window's thread does that the reset's own write landed.
            if (m_storedResets.load() == resets)
                return Written::done;
            const Written written = writeShadowFile(file, *shadow, JournalAfter::remove);
            if (written == Written::done)
                m_storedResets.store(resets);
            return written;
        },
        [this, resets, then = std::move(then)](Written written) {
            if (written == Written::done && resets == m_shadowResets)
                m_resetUnstored = false;
            then(written);
        });
}

void AccountService::storeShadow(std::shared_ptr<const CloudSync::Shadow> shadow, std::function<void(Written)> then,
                                 JournalAfter journal)
{
    if (!m_setup.shadowFile) {
        if (then)
            then(Written::done);
        return;
    }
    const std::uint64_t resets = m_shadowResets;
    onShadowWriter([file = *m_setup.shadowFile, shadow = std::move(shadow), journal] {
                       return writeShadowFile(file, *shadow, journal);
                   },
                   [this, resets, journal, then = std::move(then)](Written written) {
                       // A shadow of the reset's, stored with the journal gone, stands for the reset.
                       if (written == Written::done && journal == JournalAfter::remove && resets == m_shadowResets)
                           m_resetUnstored = false;
                       if (then)
                           then(written);
                   });
}

void AccountService::storeJournal(std::shared_ptr<const CloudSync::Journal> journal, std::function<void(Written)> then)
{
    onShadowWriter([file = *m_setup.shadowFile, journal = std::move(journal)] {
                       return writeJournalFile(file, *journal);
                   },
                   std::move(then));
}

void AccountService::onShadowWriter(std::function<Written()> work, std::function<void(Written)> then)
{
    // Encoding some thousand records takes longer than the window may wait.
    QPointer<AccountService> guard(this);
    m_shadowWriter->start([guard, work = std::move(work), then = std::move(then)] {
        // A write that throws (no memory, a file system's error) is a write that failed, never the
        // end of the program.
        Written written = Written::failed;
        try {
            written = work();
        } catch (...) {
            written = Written::failed;
        }
        if (!then)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then, written] {
                if (guard)
                    then(written);
            },
            Qt::QueuedConnection);
    });
}

template <typename T>
void AccountService::retire(std::shared_ptr<T> doomed)
{
    m_shadowWriter->start([doomed = std::move(doomed)] {});
}

void AccountService::setSyncState(SyncState state)
{
    if (state == m_syncState && state.which != SyncState::Case::done)
        return;
    m_syncState = state;
    emit syncStateChanged();
}

void AccountService::setHeld(std::vector<CloudSync::Key> keys)
{
    if (keys == m_heldDeletions)
        return;
    m_heldDeletions = std::move(keys);
    emit heldDeletionsChanged();
}

std::vector<CloudSync::Apply> AccountService::keepHeldDeletions()
{
    std::vector<CloudSync::Apply> restore;
    // A round under way may already hold a newer copy pulled from another device.
    const CloudSync::Shadow& known = !m_round || m_round->planning ? m_shadow
                                     : m_round->storing         ? *m_round->storing
                                     : m_round->journal         ? m_round->journal->shadow
                                                                : m_round->shadow;
    for (const CloudSync::Key& key : m_heldDeletions) {
        const auto found = known.records.find(key);
        if (found == known.records.end() || known.isDeleted(key))
            continue;
        restore.push_back(CloudSync::Apply::upsert(key, CloudSync::values(found->second), CloudSync::latestStamp(found->second)));
    }
    setHeld({});
    return restore;
}

void AccountService::confirmHeldDeletions()
{
    m_confirmedDeletions.insert(m_heldDeletions.begin(), m_heldDeletions.end());
    setHeld({});
}

bool AccountService::roundCurrent(const Round& round) const
{
    return round.generation == m_generation && isSignedIn();
}

void AccountService::sync(RoundInput input, std::function<void(std::vector<CloudSync::Apply>)> done)
{
    if (!m_round)
        m_moreToPull = false;
    if (!isSignedIn() || m_round) {
        done({});
        return;
    }
    if (!m_account) {
        const std::uint64_t generation = m_generation;
        refresh([this, generation, input = std::move(input), done = std::move(done)](std::optional<Failure>) mutable {
            if (generation != m_generation || !m_account) {
                done({});
                return;
            }
            sync(std::move(input), std::move(done));
        });
        return;
    }
    if (!m_account->canPull()) {
        done({});
        return;
    }

    auto round = std::make_unique<Round>();
    round->generation = m_generation;
    round->shadowResets = m_shadowResets;
    round->nowMs = input.nowMs;
    round->shadow = m_shadow;
    round->done = std::move(done);
    // Working out the changes of some thousand records, and the working map, takes longer than the
    // window may wait; the shadow goes with the work and comes back with it.
    struct Plan {
        CloudSync::Shadow shadow;
        RoundInput input;
        std::optional<std::filesystem::path> shadowFile;
        std::vector<CloudSync::Push> pushes;
        std::map<CloudSync::Key, CloudSync::Fields> working;
        // The shadow a journal left, settled against the records: the service's from now on.
        std::optional<CloudSync::Shadow> settled;
        bool doubtful = false;
        bool failed = false;
    };
    // A journal older than a reset not yet stored is not this shadow's.
    const auto shadowFile = m_resetUnstored ? std::nullopt : m_setup.shadowFile;
    auto plan = std::make_shared<Plan>(
        Plan{std::move(round->shadow), std::move(input), shadowFile, {}, {}, {}, false, false});
    round->planning = true;
    m_round = std::move(round);
    setSyncState(SyncState::syncing());
    const Round* started = m_round.get();
    QPointer<AccountService> guard(this);
    QThreadPool::globalInstance()->start([guard, started, plan] {
        try {
            // A round cut short after its journal: what the records hold of it is known before
            // anything is taken for this computer's own edit.
            JournalRead read = plan->shadowFile ? readJournalFile(*plan->shadowFile) : JournalRead{};
            if (read.journal && read.journal->shadow.accountEmail != plan->shadow.accountEmail)
                read.journal.reset();
            if (read.journal) {
                std::map<CloudSync::Key, CloudSync::Fields> held;
                for (const CloudSync::Local& record : plan->input.local)
                    held.try_emplace(record.key, record.fields);
                plan->shadow = CloudSync::settle(*read.journal, plan->shadow, held);
                plan->settled = plan->shadow;
            }
            // A journal that cannot be read may have listed any record: what the records hold
            // beyond the shadow goes out stamped as its cells, so that the server keeps whatever
            // it holds newer; a cut-short round's writes come back unchanged, and an edit made here
            // wins only over what is older than it.
            plan->doubtful = read.damaged || (read.journal && read.journal->doubtful);
            if (plan->doubtful)
                for (CloudSync::Local& record : plan->input.local)
                    record.updatedAtMs = 0;
            plan->pushes = CloudSync::changes(plan->input.local, plan->shadow, plan->doubtful ? 0 : plan->input.nowMs,
                                              plan->input.untrustedKinds);
            for (CloudSync::Local& record : plan->input.local)
                plan->working.try_emplace(record.key, std::move(record.fields));
        } catch (...) {
            // Out of memory, say: the round fails, and the program goes on.
            plan->failed = true;
        }
        plan->input.local.clear();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, started, plan] {
                if (!guard || guard->m_round.get() != started)
                    return;
                if (plan->failed) {
                    guard->dropRound(Failure::of(Failure::Case::other));
                    return;
                }
                guard->m_round->shadow = std::move(plan->shadow);
                guard->m_round->working = std::move(plan->working);
                guard->m_round->planning = false;
                guard->m_round->doubtful = plan->doubtful;
                if (!guard->roundCurrent(*guard->m_round)) {
                    guard->endRound(std::nullopt);
                    return;
                }
                auto goOn = [guard, started, pushes = std::move(plan->pushes)](Written written) mutable {
                    if (!guard || guard->m_round.get() != started)
                        return;
                    if (!guard->roundCurrent(*guard->m_round)) {
                        guard->endRound(std::nullopt);
                        return;
                    }
                    if (written != Written::done) {
                        guard->dropRound(writeFailure(written));
                        return;
                    }
                    guard->startPushes(std::move(pushes));
                };
                if (!plan->settled) {
                    // A restart that finds no shadow of the account sets aside any journal: the
                    // reset is stored before this round may write one.
                    if (guard->m_resetUnstored)
                        guard->storeResetAgain(std::move(goOn));
                    else
                        goOn(Written::done);
                    return;
                }
                guard->retire(
                    std::make_shared<CloudSync::Shadow>(std::exchange(guard->m_shadow, std::move(*plan->settled))));
                // A doubtful journal stays until a round ends well; a later journal carries its doubt.
                if (plan->doubtful) {
                    goOn(Written::done);
                    return;
                }
                // Stored before this round writes a journal of its own, so that a restart never
                // settles that one against the shadow from before the journal settled here.
                guard->storeShadow(std::make_shared<const CloudSync::Shadow>(guard->m_shadow), std::move(goOn));
            },
            Qt::QueuedConnection);
    });
}

void AccountService::startPushes(std::vector<CloudSync::Push> pushes)
{
    Round* round = m_round.get();
    bool remember = false;
    std::set<CloudSync::Key> sending;
    if (!m_account->canPush()) {
        for (const CloudSync::Push& push : pushes)
            round->unpushed.insert({push.kind, push.id});
    } else {
        // One stroke that would empty all or most of the account is more likely a lost file than
        // the user's wish: it waits for the user's word, the rest goes on.
        // A record only sent, never recorded, is no part of what a lost file would empty.
        std::vector<CloudSync::Key> deletions;
        for (const CloudSync::Push& push : pushes)
            if (push.isDeletion() && !m_confirmedDeletions.contains({push.kind, push.id})
                && round->shadow.records.contains({push.kind, push.id}))
                deletions.push_back({push.kind, push.id});
        const std::size_t live = round->shadow.liveCount();
        const bool mass = !deletions.empty()
            && (deletions.size() >= live || (live > massDeletionFloor && deletions.size() * 2 > live));
        if (mass) {
            const std::set<CloudSync::Key> held(deletions.begin(), deletions.end());
            std::erase_if(pushes, [&held](const CloudSync::Push& push) {
                return push.isDeletion() && held.contains({push.kind, push.id});
            });
        }
        if (mass)
            round->held.insert(deletions.begin(), deletions.end());
        setHeld(mass ? std::move(deletions) : std::vector<CloudSync::Key>{});
        // What goes out may reach the server even when its reply never comes back: remembered in the
        // file first, so that deleting it later deletes it there too, also after a restart.
        for (const CloudSync::Push& push : pushes)
            if (!round->shadow.records.contains({push.kind, push.id}) && !m_shadow.sent.contains({push.kind, push.id}))
                sending.insert({push.kind, push.id});
        if (!sending.empty()) {
            m_shadow.sent.insert(sending.begin(), sending.end());
            round->shadow.sent = m_shadow.sent;
            remember = true;
        }
        // The cells of known records too: one set back before its answer comes differs from the
        // server's. The round's shadow takes them once the file holds them.
        for (const CloudSync::Push& push : pushes)
            if (round->shadow.records.contains({push.kind, push.id}))
                for (const auto& [name, cell] : push.fields)
                    m_shadow.sentCells[{push.kind, push.id}][name] = cell;
        remember = remember || m_shadow.sentCells != round->shadow.sentCells;
        for (std::size_t start = 0; start < pushes.size(); start += pushBatchSize) {
            const std::size_t end = std::min(pushes.size(), start + pushBatchSize);
            round->batches.emplace_back(std::make_move_iterator(pushes.begin() + std::ptrdiff_t(start)),
                                        std::make_move_iterator(pushes.begin() + std::ptrdiff_t(end)));
        }
    }
    round->recordAllowance = DataArchive::maxEntries + static_cast<std::int64_t>(round->shadow.records.size())
        + static_cast<std::int64_t>(pushes.size());
    round->recordBudget = round->recordAllowance;
    if (!remember) {
        pushBatch(0);
        return;
    }
    const Round* started = m_round.get();
    // A doubtful journal still there is still to be heeded; one older than a reset is not.
    storeShadow(std::make_shared<const CloudSync::Shadow>(m_shadow), [this, started, sending](Written written) {
        if (m_round.get() != started)
            return;
        if (!roundCurrent(*m_round)) {
            endRound(std::nullopt);
            return;
        }
        if (written != Written::done) {
            // Nothing goes out that the file does not remember as sent.
            for (const CloudSync::Key& key : sending)
                m_shadow.sent.erase(key);
            m_shadow.sentCells = m_round->shadow.sentCells;
            dropRound(writeFailure(written));
            return;
        }
        m_round->shadow.sentCells = m_shadow.sentCells;
        pushBatch(0);
    }, m_resetUnstored ? JournalAfter::remove : JournalAfter::keep);
}

template <typename Decoded>
std::function<void(AccountService::Reply)> AccountService::roundReply(Reader<Decoded> read,
                                                                      std::function<void(std::optional<Decoded>)> then)
{
    return [this, read = std::move(read), then = std::move(then)](Reply reply) {
        readRoundReply(std::move(reply), read, then);
    };
}

template <typename Decoded>
void AccountService::readRoundReply(Reply reply, Reader<Decoded> read, std::function<void(std::optional<Decoded>)> then)
{
    if (!m_round || !roundCurrent(*m_round)) {
        endRound(reply.failure);
        return;
    }
    if (!reply.bytes) {
        // A reply past its cap is a server that does not keep to the protocol: the round fails and
        // keeps what the replies before it brought.
        endRound(reply.tooLarge ? Failure::of(Failure::Case::other) : reply.failure);
        return;
    }
    // A page of tens of thousands of records takes seconds to read: never on the main thread.
    QPointer<AccountService> guard(this);
    QThreadPool::globalInstance()->start([guard, read = std::move(read), then = std::move(then), bytes = std::move(*reply.bytes)] {
        auto decoded = std::make_shared<std::optional<Decoded>>();
        try {
            *decoded = read(bytes);
        } catch (...) {
            // A reply that cannot be read in the memory there is fails the round, as an unreadable one.
            decoded->reset();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then, decoded] {
                if (!guard)
                    return;
                if (!guard->m_round || !guard->roundCurrent(*guard->m_round)) {
                    guard->endRound(std::nullopt);
                    return;
                }
                if (!*decoded) {
                    guard->endRound(Failure::of(Failure::Case::other));
                    return;
                }
                then(std::move(*decoded));
            },
            Qt::QueuedConnection);
    });
}

void AccountService::absorbIntoRound(std::span<const CloudSync::Remote> allItems, CloudSync::CursorMove cursor)
{
    std::vector<CloudSync::Remote> items;
    for (const CloudSync::Remote& item : allItems) {
        if (!m_round->unpushed.contains({item.kind, item.id})) {
            items.push_back(item);
            continue;
        }
        // Pulled again by later rounds, so the server's change is not passed over for good.
        if (cursor == CloudSync::CursorMove::advance)
            m_round->rewindTo = std::min(m_round->rewindTo, std::max<std::int64_t>(0, item.seq - 1));
    }
    if (cursor == CloudSync::CursorMove::advance)
        for (const CloudSync::Remote& item : items) {
            const auto [entry, added] = m_round->pulledSeq.try_emplace({item.kind, item.id}, item.seq);
            if (!added)
                entry->second = std::min(entry->second, item.seq);
        }
    auto ops = CloudSync::absorb(items, m_round->shadow, m_round->working, cursor);
    std::erase_if(ops, [this](const CloudSync::Apply& op) { return m_round->held.contains(op.key); });
    applyToWorking(m_round->working, ops);
    m_round->ops.insert(m_round->ops.end(), ops.begin(), ops.end());
}

void AccountService::pushBatch(std::size_t index)
{
    if (index >= m_round->batches.size()) {
        pull();
        return;
    }
    ServiceJson items = ServiceJson::array();
    for (const CloudSync::Push& push : m_round->batches[index])
        items.push_back(CloudSync::toJson(push));
    const ServiceJson body{{"items", std::move(items)}};
    send("POST", "account/sync", &body, false, pushReplyLimit,
         roundReply<AccountWire::PushReply>(&AccountWire::readPushReply, [this, index](std::optional<AccountWire::PushReply> decoded) {
        // A push reply's seq may lie above changes of other devices not yet pulled: the cursor
        // moves only with pull pages.
        absorbIntoRound(decoded->items, CloudSync::CursorMove::keep);
        std::vector<std::string> texts = decoded->overridden;
        texts.insert(texts.end(), m_overridden.begin(), m_overridden.end());
        if (texts.size() > overriddenLimit)
            texts.resize(overriddenLimit);
        m_overridden = std::move(texts);
        emit overriddenChanged();
        pushBatch(index + 1);
    }));
}

void AccountService::pull()
{
    const std::int64_t since = m_round->shadow.cursor;
    const std::int64_t records = m_round->recordAllowance;
    const auto replyLimit =
        static_cast<std::size_t>(std::min<std::int64_t>(pullBytesLimit, static_cast<std::int64_t>(pullReplyLimit)));
    // Counted before the page is built, off the main thread: a page past the round's whole
    // allowance costs no more than its bytes.
    Reader<PulledPage> read = [records](std::string_view bytes) -> std::optional<PulledPage> {
        const auto count = AccountWire::itemCount(bytes);
        if (!count)
            return std::nullopt;
        if (*count > static_cast<std::size_t>(std::max<std::int64_t>(records, 0)))
            return PulledPage{{}, true, std::ssize(bytes)};
        auto reply = AccountWire::readPullReply(bytes);
        if (!reply)
            return std::nullopt;
        return PulledPage{std::move(*reply), false, std::ssize(bytes)};
    };
    send("GET", "account/sync?since=" + std::to_string(since), nullptr, false, replyLimit,
         roundReply<PulledPage>(std::move(read), [this, since](std::optional<PulledPage> decoded) {
             if (decoded->overLimit) {
                 endRound(Failure::of(Failure::Case::other));
                 return;
             }
             AccountWire::PullReply& reply = decoded->reply;
             const auto outsideFeed = [](std::int64_t position) { return position < 0 || position > CloudSync::feedLimit; };
             if (outsideFeed(reply.cursor)
                 || std::any_of(reply.items.begin(), reply.items.end(),
                                [&](const CloudSync::Remote& item) { return outsideFeed(item.seq); })) {
                 endRound(Failure::of(Failure::Case::other));
                 return;
             }
             m_round->recordBudget -= std::ssize(reply.items);
             m_round->byteBudget -= decoded->bytes;
             // Items at or below the cursor asked from are an older page again (a retry on the way):
             // their state is stale and would bring back what was deleted since.
             std::erase_if(reply.items, [since](const CloudSync::Remote& item) { return item.seq <= since; });
             takePage(std::make_shared<const AccountWire::PullReply>(std::move(reply)), 0, m_round->shadow.cursor);
         }));
}

void AccountService::takePage(std::shared_ptr<const AccountWire::PullReply> page, std::size_t from,
                              std::int64_t cursorBefore)
{
    const std::size_t to = std::min(page->items.size(), from + absorbSlice);
    if (to > from) {
        absorbIntoRound(std::span(page->items).subspan(from, to - from), CloudSync::CursorMove::advance);
        emit pulledRecordsTaken(static_cast<int>(to - from));
    }
    if (to < page->items.size()) {
        const Round* round = m_round.get();
        QMetaObject::invokeMethod(
            this,
            [this, round, page = std::move(page), to, cursorBefore]() mutable {
                if (m_round.get() != round)
                    return;
                if (!roundCurrent(*m_round)) {
                    endRound(std::nullopt);
                    return;
                }
                takePage(std::move(page), to, cursorBefore);
            },
            Qt::QueuedConnection);
        return;
    }
    m_round->shadow.cursor = std::max(m_round->shadow.cursor, page->cursor);
    // A page that does not move the cursor would be asked for again and again.
    if (page->more && !page->items.empty() && m_round->shadow.cursor > cursorBefore) {
        // At its allowance the round keeps what it took in, and the next one asks from here.
        if (m_round->byteBudget <= 0 || m_round->recordBudget <= 0) {
            m_round->atAllowance = true;
            endRound(std::nullopt);
            return;
        }
        pull();
        return;
    }
    endRound(std::nullopt);
}

void AccountService::endRound(std::optional<Failure> failure)
{
    if (!m_round)
        return;
    if (!roundCurrent(*m_round)) {
        // The session or the shadow changed under the round: nothing of it is applied or stored.
        // The server ended the session: the round failed for that reason, though nothing is stored.
        dropRound(failure && failure->which == Failure::Case::unauthorized ? failure : std::nullopt);
        return;
    }
    Round& round = *m_round;
    // A doubtful round that failed may have left unsent what the journal it began from wrote:
    // nothing of it is stored, and the next round is as careful.
    if (round.doubtful && failure) {
        dropRound(failure);
        return;
    }
    round.failure = failure;
    round.shadow.cursor = std::min(round.shadow.cursor, round.rewindTo);
    if (round.ops.empty() || !m_setup.shadowFile) {
        handOverRound();
        return;
    }
    // Recorded before the app writes anything of it, so that a stop in between is settled later
    // instead of sending what the round brought back as edits made here.
    round.journal = std::make_shared<CloudSync::Journal>();
    round.journal->shadow = std::move(round.shadow);
    round.journal->doubtful = round.doubtful;
    std::set<CloudSync::Key> listed;
    for (const CloudSync::Apply& op : round.ops)
        if (listed.insert(op.key).second) {
            const auto pulled = round.pulledSeq.find(op.key);
            round.journal->applying.push_back(
                {op.key, pulled == round.pulledSeq.end() ? std::nullopt : std::optional(pulled->second)});
        }
    const Round* ending = &round;
    storeJournal(round.journal, [this, ending](Written written) {
        if (m_round.get() != ending)
            return;
        m_round->shadow = std::move(m_round->journal->shadow);
        m_round->journal.reset();
        if (!roundCurrent(*m_round)) {
            endRound(std::nullopt);
            return;
        }
        if (written != Written::done) {
            dropRound(writeFailure(written));
            return;
        }
        m_round->journaled = true;
        handOverRound();
    });
}

void AccountService::handOverRound()
{
    m_round->awaitingFinish = true;
    auto done = std::move(m_round->done);
    // Handed over, not copied: some thousand field maps would hold the window.
    done(std::move(m_round->ops));
}

void AccountService::dropRound(std::optional<Failure> failure)
{
    std::shared_ptr<Round> round = std::move(m_round);
    if (failure)
        setSyncState(SyncState::failed(*failure));
    else if (m_syncState.which == SyncState::Case::syncing)
        setSyncState(SyncState::idle());
    auto done = std::move(round->done);
    retire(std::move(round));
    if (done)
        done({});
}

void AccountService::abandonRound(Failure failure, std::function<void()> stored)
{
    if (m_round && m_round->awaitingFinish)
        dropRound(roundCurrent(*m_round) ? std::optional(failure) : std::nullopt);
    if (stored)
        stored();
}

void AccountService::finishRound(const std::set<CloudSync::Key>& failedKeys, const std::set<CloudSync::Key>& refusedKeys,
                                 std::optional<Failure> storeFailure, std::function<void()> stored)
{
    if (!stored)
        stored = [] {};
    if (!m_round || !m_round->awaitingFinish) {
        stored();
        return;
    }
    if (!roundCurrent(*m_round)) {
        m_round.reset();
        if (m_syncState.which == SyncState::Case::syncing)
            setSyncState(SyncState::idle());
        stored();
        return;
    }
    Round& round = *m_round;
    // A doubtful round that did not write all its records, or could not push all it held, keeps its
    // journal for the next round.
    if (round.doubtful && (storeFailure || !failedKeys.empty() || !round.unpushed.empty())) {
        dropRound(storeFailure);
        stored();
        return;
    }
    // What the app could not apply stays as it was known before, so the next round neither pushes
    // its absence as a deletion nor takes the app's old copy for the server's.
    const auto keepEarlier = [this, &round](const CloudSync::Key& key) {
        const auto earlier = m_shadow.records.find(key);
        if (earlier == m_shadow.records.end())
            round.shadow.records.erase(key);
        else
            round.shadow.records[key] = earlier->second;
    };
    for (const CloudSync::Key& key : failedKeys) {
        keepEarlier(key);
        // Pulled again next round, so the app tries once more; a push reply's record needs no
        // rewind, the next round pushes or pulls it anyway.
        if (const auto pulled = round.pulledSeq.find(key); pulled != round.pulledSeq.end())
            round.shadow.cursor = std::min(round.shadow.cursor, std::max<std::int64_t>(0, pulled->second - 1));
    }
    for (const CloudSync::Key& key : refusedKeys)
        keepEarlier(key);
    // What the app could not store is pulled again, from where this round began.
    if (storeFailure)
        round.shadow.cursor = std::min(round.shadow.cursor, m_shadow.cursor);
    std::erase_if(round.shadow.sent, [&round](const CloudSync::Key& key) { return round.shadow.records.contains(key); });
    CloudSync::forgetAnsweredCells(round.shadow);
    if (!round.failure)
        round.failure = storeFailure;
    round.awaitingFinish = false;
    round.storing = std::make_shared<CloudSync::Shadow>(std::move(round.shadow));
    // The files hold what the round brought: noted in its journal first, so that a shadow that does
    // not land (a kill, a full disk) is settled as exactly as this one, a record the user deletes
    // meanwhile being the user's deletion.
    if (round.journaled)
        onShadowWriter([file = *m_setup.shadowFile, shadow = std::shared_ptr<const CloudSync::Shadow>(round.storing)] {
            return writeJournalFile(file, CloudSync::Journal{*shadow, {}, false});
        }, {});
    storeShadow(round.storing, [this, finishing = &round, stored = std::move(stored)](Written written) {
        if (m_round.get() == finishing)
            settleRound(*m_round->storing, written);
        stored();
    });
}

void AccountService::settleRound(CloudSync::Shadow& shadow, Written written)
{
    std::shared_ptr<Round> round = std::move(m_round);
    auto earlier = std::make_shared<CloudSync::Shadow>();
    // The writer thread frees the round and the shadow it replaces, holding the last reference.
    const auto retiring = qScopeGuard([this, &round, &earlier] {
        retire(std::move(round));
        retire(std::move(earlier));
    });
    // The service holds what the file holds: a shadow that landed after the session ended is the
    // one a sign-in to the same account goes on from, unless a reset replaced it.
    if (written == Written::done && round->shadowResets == m_shadowResets)
        *earlier = std::exchange(m_shadow, std::move(shadow));
    if (!roundCurrent(*round)) {
        if (m_syncState.which == SyncState::Case::syncing)
            setSyncState(SyncState::idle());
        return;
    }
    std::optional<Failure> failure = round->failure;
    // Not stored, the shadow stays the one the file holds, as a restart would find it (a feed that
    // never ends grows neither the file nor memory past the cap), and the journal the next round
    // settles is still there.
    if (written != Written::done && !failure)
        failure = writeFailure(written);
    if (failure) {
        setSyncState(SyncState::failed(*failure));
        return;
    }
    // Only what was carried out is forgotten: an answer given while this round ran is for the next.
    std::erase_if(m_confirmedDeletions,
                  [this](const CloudSync::Key& key) { return !m_shadow.records.contains(key) || m_shadow.isDeleted(key); });
    m_moreToPull = round->atAllowance;
    setSyncState(SyncState::done(round->nowMs));
    refresh();
}

} // namespace VeltraneUI
