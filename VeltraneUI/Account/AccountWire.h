#pragma once

#include "Account/CloudSync.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The records and codes of the account API: what the server answers and how its error codes read.
// Readers ignore members they do not know and give none when a required one is missing or mistyped.
namespace VeltraneUI::AccountWire {

struct Account {
    std::string email;
    std::optional<std::string> backupUntil;
    std::string backupState;   // "active": push and pull; "none": neither; anything else: pull only
    std::optional<std::string> graceUntil;
    std::int64_t storageBytes = 0;
    std::int64_t itemCount = 0;
    std::optional<std::string> lastSyncAt;

    [[nodiscard]] bool canPush() const noexcept { return backupState == "active"; }
    [[nodiscard]] bool canPull() const noexcept { return backupState != "none"; }
    friend bool operator==(const Account&, const Account&) = default;
};

struct Device {
    std::int64_t id = 0;
    std::string name;
    std::string platform;
    bool current = false;
    std::optional<std::string> createdAt;
    std::string lastSeenAt;

    friend bool operator==(const Device&, const Device&) = default;
};

enum class PasswordProblem { tooShort, tooLong, tooSimple, containsEmail, invalid };

[[nodiscard]] std::string_view rawValue(PasswordProblem problem) noexcept;
[[nodiscard]] std::optional<PasswordProblem> passwordProblem(std::string_view text) noexcept;

struct Failure {
    enum class Case {
        password, invalidCredentials, codeRequired, invalidCode, locked, tooManyCodes, disabled, exists,
        invalidEmail, mailUnavailable, unauthorized, network, backupInactive, backupReadOnly, quota,
        invalidRequest, notFound, server, other,
        // The session token could not be kept in the desktop's secret store.
        secretStoreUnavailable,
        // What a sync round brought could not be stored on this computer (a full disk, say).
        storage,
    };
    Case which = Case::other;
    PasswordProblem problem = PasswordProblem::invalid;   // password only

    static Failure of(Case which) { return {which, PasswordProblem::invalid}; }
    static Failure password(PasswordProblem problem) { return {Case::password, problem}; }
    // The server's error code under its HTTP status.
    static Failure fromCode(std::string_view code, int status);

    friend bool operator==(const Failure& a, const Failure& b)
    {
        return a.which == b.which && (a.which != Case::password || a.problem == b.problem);
    }
};

struct SignIn {
    std::string token;
    Account account;
    bool restored = false;
};

struct PushReply {
    std::vector<CloudSync::Remote> items;
    std::vector<std::string> overridden;   // "event 3F2504E0 · title", reply order
};

struct PullReply {
    std::vector<CloudSync::Remote> items;
    std::int64_t cursor = 0;
    bool more = false;
};

[[nodiscard]] std::optional<Account> readAccount(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Account& account);
[[nodiscard]] std::optional<Device> readDevice(const nlohmann::json& json);
[[nodiscard]] nlohmann::json toJson(const Device& device);
// Each reads the reply's bytes; none when they do not parse or miss a required member.
[[nodiscard]] std::optional<SignIn> readSignIn(std::string_view bytes);
[[nodiscard]] std::optional<Account> readAccount(std::string_view bytes);
[[nodiscard]] std::optional<std::vector<Device>> readDevices(std::string_view bytes);
[[nodiscard]] std::optional<PushReply> readPushReply(std::string_view bytes);
[[nodiscard]] std::optional<PullReply> readPullReply(std::string_view bytes);
// How many entries the "items" array of a reply object holds, counted without building the
// document (a page of tens of thousands of tiny items would take hundreds of megabytes); none for
// bytes that are not JSON.
[[nodiscard]] std::optional<std::size_t> itemCount(std::string_view bytes);
// The error member of a failure reply; "" when there is none.
[[nodiscard]] std::string errorCode(std::string_view bytes);

// The text of one overridden field: the kind, the first eight characters of the id, a middle dot
// and the field.
[[nodiscard]] std::string overriddenText(std::string_view kind, std::string_view id, std::string_view field);

} // namespace VeltraneUI::AccountWire
