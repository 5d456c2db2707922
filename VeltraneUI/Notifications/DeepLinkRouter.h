#pragma once

#include "Foundation/DeepLink.h"

#include <nlohmann/json.hpp>

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

namespace VeltraneUI {

// Where a clicked notification leads: a deep link to a day or an event, or an inbox message by its
// number. The router only records the destination; the main window takes it (sets it back to none
// first) and opens it. Also counts inbox notifications that arrive while the app runs. One per
// process, made by the app's entry. Main thread only.
class DeepLinkRouter : public QObject {
    Q_OBJECT
public:
    // How a notification arriving while the app runs is shown: banner, list and sound.
    static constexpr std::int64_t presentationBannerListSound = 26;

    using Completion = std::function<void()>;
    using PresentationCompletion = std::function<void(std::int64_t options)>;

    explicit DeepLinkRouter(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<DeepLink>& pending() const noexcept { return m_pending; }
    [[nodiscard]] std::optional<std::int64_t> pendingInbox() const noexcept { return m_pendingInbox; }
    [[nodiscard]] std::int64_t remoteArrived() const noexcept { return m_remoteArrived; }

    void setPending(std::optional<DeepLink> link);
    void setPendingInbox(std::optional<std::int64_t> number);

    // A click on a notification with this user info: an inbox number wins over a link. The
    // completion runs after the change.
    void didReceive(const nlohmann::json& userInfo, const Completion& completion = {});
    // A notification arriving while the app runs: inbox ones are counted; all are shown.
    void willPresent(const nlohmann::json& userInfo, const PresentationCompletion& completion = {});
    // The app's command-line arguments: the last one that is a deep link becomes pending. Arguments
    // are never read as anything but a link.
    void routeArguments(const std::vector<std::string>& arguments);

    // The link a user info carries under `DeepLink::userInfoKey`, when it is text and a link of ours.
    [[nodiscard]] static std::optional<DeepLink> link(const nlohmann::json& userInfo);
    // The inbox message number under "nid": an integer, or decimal text with an optional sign.
    [[nodiscard]] static std::optional<std::int64_t> notificationID(const nlohmann::json& userInfo);

signals:
    void pendingChanged();
    void pendingInboxChanged();
    void remoteArrivedChanged();

private:
    std::optional<DeepLink> m_pending;
    std::optional<std::int64_t> m_pendingInbox;
    std::int64_t m_remoteArrived = 0;
};

} // namespace VeltraneUI
