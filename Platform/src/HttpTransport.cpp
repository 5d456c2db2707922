#include "Platform/HttpTransport.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace Platform {

namespace {

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

bool isAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

// A header line must stay one line: a name of token characters, a value without control characters
// (tab allowed), so no value can end the line and start another the caller did not write.
bool isSafeHeader(const std::string& name, const std::string& value)
{
    if (name.empty())
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F || std::string_view("\"(),/:;<=>?@[\\]{}").find(c) != std::string_view::npos)
            return false;
    }
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7F;
    });
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// The most a reply holds in Qt's buffer before its network thread stops reading the socket, so a
// body never piles up faster than it is counted against its cap.
constexpr qint64 replyReadBuffer = 64 * 1024;

constexpr int maxRedirects = 5;

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

HttpFailure failureOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:   // the idle limit; our own aborts carry their reason
        return HttpFailure::timedOut;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpFailure::notConnected;
    default: return HttpFailure::other;
    }
}

// Completes on the next turn of the event loop, as every path of send() must.
void completeLater(QObject* context, HttpCompletion completion, HttpResult result)
{
    QTimer::singleShot(0, context, [completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

} // namespace

std::string_view HttpReply::header(std::string_view lowercaseName) const noexcept
{
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [&](const auto& entry) { return entry.first == lowercaseName; });
    return found == headers.end() ? std::string_view{} : std::string_view(found->second);
}

bool isAllowedHttpAddress(std::string_view url)
{
    return isAllowedUrl(QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode));
}

bool isCredentialText(std::string_view text) noexcept
{
    return !text.empty() && text.size() <= credentialLengthLimit && std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
}

class NetworkHttpTransport::Impl {
public:
    struct Exchange {
        HttpCompletion completion;
        std::size_t cap = 0;
        QByteArray body;
        std::optional<HttpFailure> failure;   // decided by us before Qt finished the reply
        QUrl origin;
        int redirects = 0;
    };

    QObject context;
    QNetworkAccessManager manager;
    std::unordered_map<QNetworkReply*, Exchange> running;

    Impl() { manager.setAutoDeleteReplies(false); }

    ~Impl()
    {
        // Take the completions out first: one may start another request on a transport being torn down.
        auto pending = std::move(running);
        running.clear();
        for (auto& [reply, exchange] : pending) {
            QObject::disconnect(reply, nullptr, &context, nullptr);
            reply->abort();
            reply->deleteLater();
            if (exchange.completion)
                exchange.completion(HttpFailure::cancelled);
        }
    }

    void fail(QNetworkReply* reply, HttpFailure failure)
    {
        const auto found = running.find(reply);
        if (found == running.end() || found->second.failure)
            return;
        found->second.failure = failure;
        reply->abort();   // finished() follows and completes the request
    }

    void finish(QNetworkReply* reply)
    {
        const auto found = running.find(reply);
        if (found == running.end())
            return;
        Exchange exchange = std::move(found->second);
        running.erase(found);
        reply->deleteLater();

        if (exchange.failure) {
            exchange.completion(*exchange.failure);
            return;
        }
        // A loop of redirects, or one Qt would not follow (another scheme such as file: or ftp:),
        // ends on a redirect status: it was not followed, so it is no reply.
        const QNetworkReply::NetworkError error = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError ||
            (status.isValid() && isRedirectStatus(status.toInt()) && reply->hasRawHeader("Location"))) {
            exchange.completion(HttpFailure::redirectedElsewhere);
            return;
        }
        // An interim status is never the answer to a request, and a success whose body broke off
        // (a connection cut, a compressed body past Qt's limits) is no success.
        const int code = status.isValid() ? status.toInt() : 0;
        if (code < 200 || (code < 400 && error != QNetworkReply::NoError)) {
            exchange.completion(exchange.redirects > 0 && code < 200 ? HttpFailure::redirectedElsewhere : failureOf(error));
            return;
        }
        exchange.body += reply->readAll();
        if (static_cast<std::size_t>(exchange.body.size()) > exchange.cap) {
            exchange.completion(HttpFailure::replyTooLarge);
            return;
        }
        HttpReply result;
        result.status = status.toInt();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            result.headers.emplace_back(name.toLower().toStdString(), value.toStdString());
        result.body.assign(exchange.body.constData(), static_cast<std::size_t>(exchange.body.size()));
        exchange.completion(std::move(result));
    }

    void take(QNetworkReply* reply)
    {
        const auto found = running.find(reply);
        if (found == running.end() || found->second.failure)
            return;
        Exchange& exchange = found->second;
        const qint64 available = reply->bytesAvailable();
        if (static_cast<std::size_t>(exchange.body.size()) + static_cast<std::size_t>(std::max<qint64>(available, 0)) >
            exchange.cap) {
            fail(reply, HttpFailure::replyTooLarge);
            return;
        }
        exchange.body += reply->readAll();
    }

    void checkReceived(QNetworkReply* reply, qint64 received)
    {
        const auto found = running.find(reply);
        if (found != running.end() && received > 0 && static_cast<std::size_t>(received) > found->second.cap)
            fail(reply, HttpFailure::replyTooLarge);
    }

    void checkDeclaredLength(QNetworkReply* reply)
    {
        const auto found = running.find(reply);
        if (found == running.end())
            return;
        bool known = false;
        const qulonglong declared = reply->header(QNetworkRequest::ContentLengthHeader).toULongLong(&known);
        if (known && declared > found->second.cap)
            fail(reply, HttpFailure::replyTooLarge);
    }

    void followOrRefuse(QNetworkReply* reply, const QUrl& target)
    {
        const auto found = running.find(reply);
        if (found == running.end())
            return;
        // Our own count: at Qt's limit a redirect loop ends as an odd interim reply.
        if (++found->second.redirects <= maxRedirects && isAllowedUrl(target) && sameOrigin(target, found->second.origin))
            emit reply->redirectAllowed();
        else
            fail(reply, HttpFailure::redirectedElsewhere);
    }
};

NetworkHttpTransport::NetworkHttpTransport(TimeoutsOf timeouts)
    : m_impl(std::make_unique<Impl>()), m_timeouts(timeouts)
{
}

NetworkHttpTransport::~NetworkHttpTransport() = default;

void NetworkHttpTransport::send(HttpRequest request, HttpCompletion completion)
{
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    if (!isAllowedUrl(url)) {
        completeLater(&m_impl->context, std::move(completion), HttpFailure::refusedAddress);
        return;
    }
    const bool headersSafe = std::all_of(request.headers.begin(), request.headers.end(),
                                         [](const auto& header) { return isSafeHeader(header.first, header.second); });
    if (!headersSafe) {
        completeLater(&m_impl->context, std::move(completion), HttpFailure::refusedAddress);
        return;
    }
    const HttpTimeouts timeouts = m_timeouts(request.channel);

    QNetworkRequest networkRequest(url);
    networkRequest.setTransferTimeout(static_cast<int>(timeouts.idle.count()));
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(maxRedirects + 1);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));

    const QByteArray method = QByteArray::fromStdString(request.method);
    if (!request.body.empty()) {
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, static_cast<qulonglong>(request.body.size()));
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }
    QNetworkReply* reply = request.body.empty() && method != "POST" && method != "PUT" && method != "PATCH"
                               ? m_impl->manager.sendCustomRequest(networkRequest, method)
                               : m_impl->manager.sendCustomRequest(networkRequest, method,
                                                                   QByteArray::fromStdString(request.body));
    // Qt hands the size to its network thread only once the request has started there: a request
    // without a body starts at once, one with a body on the next turn of the event loop (it is not
    // copied first, its length being known), and the size is given again right after that turn.
    reply->setReadBufferSize(replyReadBuffer);
    QMetaObject::invokeMethod(
        reply, [reply] { reply->setReadBufferSize(replyReadBuffer); }, Qt::QueuedConnection);

    Impl::Exchange& exchange = m_impl->running[reply];
    exchange.completion = std::move(completion);
    exchange.cap = request.maxReplyBytes;
    exchange.origin = url;
    Impl* impl = m_impl.get();
    // A child of the reply, so it goes with it: never deleted inside its own timeout.
    auto* wholeTimer = new QTimer(reply);
    wholeTimer->setSingleShot(true);
    QObject::connect(wholeTimer, &QTimer::timeout, &impl->context, [impl, reply] { impl->fail(reply, HttpFailure::timedOut); });
    wholeTimer->start(timeouts.whole);

    QObject::connect(reply, &QNetworkReply::metaDataChanged, &impl->context, [impl, reply] { impl->checkDeclaredLength(reply); });
    QObject::connect(reply, &QIODevice::readyRead, &impl->context, [impl, reply] { impl->take(reply); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &impl->context,
                     [impl, reply](qint64 received, qint64) { impl->checkReceived(reply, received); });
    QObject::connect(reply, &QNetworkReply::redirected, &impl->context,
                     [impl, reply](const QUrl& target) { impl->followOrRefuse(reply, target); });
    QObject::connect(reply, &QNetworkReply::finished, &impl->context, [impl, reply] { impl->finish(reply); });
}

void OfflineHttpTransport::send(HttpRequest, HttpCompletion completion)
{
    // No object of ours outlives the call, so the application object carries the deferred call.
    QTimer::singleShot(0, [completion = std::move(completion)] { completion(HttpFailure::notConnected); });
}

} // namespace Platform
