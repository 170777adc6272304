#include "platform/qt/QtDownloader.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>

namespace tavrel::qt {

namespace {

// The location as a warning may show it: without the "user:password@" of a web address.
std::string Shown(const std::string& sTarget) {
    const size_t slashes = sTarget.find("://");
    if (slashes == std::string::npos) return sTarget;
    const size_t start = slashes + 3;
    const size_t end = std::min(sTarget.find_first_of("/?#", start), sTarget.size());
    const size_t at = sTarget.substr(start, end - start).rfind('@');
    if (at == std::string::npos) return sTarget;
    return sTarget.substr(0, start) + sTarget.substr(start + at + 1);
}

QString Shown(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

// Qt's own texts may quote the address whole; its user part goes.
QString Scrubbed(QString text, const QUrl& url) {
    for (const QUrl::ComponentFormattingOption form : {QUrl::PrettyDecoded, QUrl::FullyEncoded})
        if (const QString user = url.userInfo(form); !user.isEmpty())
            text.remove(user + QLatin1Char('@'));
    return text;
}

QString Duration(int ms) {
    return ms % 1000 == 0 ? QStringLiteral("%1 s").arg(ms / 1000) : QStringLiteral("%1 ms").arg(ms);
}

// "name:" at the start of a location, with a name of two letters or more (one letter is read as
// part of a file name); empty when there is none.
QString SchemeOf(const QString& target) {
    qsizetype i = 0;
    while (i < target.size() &&
           (target[i].isLetter() || (i > 0 && (target[i].isDigit() || target[i] == '+' ||
                                               target[i] == '-' || target[i] == '.'))) &&
           target[i].unicode() < 128)
        ++i;
    if (i < 2 || i >= target.size() || target[i] != ':') return {};
    return target.left(i).toLower();
}

// A location becomes a URL: web and file addresses as they are, a text without a scheme a local
// path; any other scheme, and a web address that is not a valid one, is refused.
ErrorOr<QUrl> UrlFor(const std::string& sTarget) {
    const QString target = QString::fromStdString(sTarget);
    const QString scheme = SchemeOf(target);
    if (scheme.isEmpty()) return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    const QUrl url(target, QUrl::StrictMode);
    if (scheme == "http" || scheme == "https") {
        if (!url.isValid() || url.host().isEmpty())
            return Failure{"not a valid web address (a host, and a port up to 65535)"};
        return url;
    }
    if (scheme == "file") {
        if (!url.isValid() || !url.isLocalFile()) return Failure{"not a valid file address"};
        return url;
    }
    return Failure{scheme.toStdString() +
                   ": locations are not fetched; a location is an http, https or file address "
                   "or a local path"};
}

// The connections to one host are counted under this name.
QString HostKey(const QUrl& url) {
    return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == "https" ? 443 : 80));
}

struct Waiting {
    std::string sTarget;
    std::string sTag;
    QUrl url;
};

// One running transfer, through its redirects; a child of the network manager, like its replies.
// It is the context of every connection made here
// to its current reply, so that those can be cut without touching Qt's own.
struct Transfer : QObject {
    Transfer(Waiting w, QString key, QObject* parent)
        : QObject(parent),
          sTarget(std::move(w.sTarget)),
          sTag(std::move(w.sTag)),
          hostKey(std::move(key)),
          current(w.url),
          visited{w.url} {}

    QNetworkReply* reply = nullptr;
    std::string sTarget;
    std::string sTag;
    QString hostKey;
    QUrl current;
    QList<QUrl> visited;
    QTimer deadline;
    QString failure;  // set when the transfer is ended here rather than by the server
};

}  // namespace

struct QtDownloader::Impl {
    Impl(const PictureCodec& c, Completion done, Warning warn)
        : codec(c), completion(std::move(done)), warning(std::move(warn)) {}

    void Warn(const std::string& sTarget, const char* what, const QString& why) const {
        if (warning) warning("tavrel: download of " + Shown(sTarget) + what + why.toStdString());
    }

    // The path of a local location as the file system spells it: a path is taken byte for byte,
    // so that a name that is not UTF-8 is found too.
    static std::string LocalPath(const std::string& sTarget, const QUrl& url) {
        if (QString::fromStdString(sTarget.substr(0, 5)).compare("file:", Qt::CaseInsensitive) == 0)
            return QFile::encodeName(url.toLocalFile()).toStdString();
        return sTarget;
    }

    // A local file is read through LocalFile (regular files only, never blocking on a pipe) and
    // delivered, like any download, later on this thread.
    void RequestLocal(const std::string& sPath, const std::string& sTarget,
                      const std::string& sTag) {
        ++localOutstanding;
        QTimer::singleShot(0, localRequests.get(), [this, sPath, sTarget, sTag] {
            --localOutstanding;
            const ErrorOr<Picture> picture = codec.FromFile(sPath);
            if (picture.IsError())
                return Warn(sTarget, " failed: ", QString::fromStdString(picture.Error().sReason));
            if (completion) completion(sTag, picture.Value(), sTarget);
        });
    }

    void StartWaiting(const QString& key) {
        auto queue = waiting.find(key);
        while (queue != waiting.end() && !queue->second.empty() &&
               perHost[key] < kConnectionsPerHost) {
            Waiting next = std::move(queue->second.front());
            queue->second.pop_front();
            Start(std::move(next), key);
        }
        if (queue != waiting.end() && queue->second.empty()) waiting.erase(queue);
    }

    void Start(Waiting w, const QString& key) {
        auto* transfer = new Transfer(std::move(w), key, &manager);
        running.insert(transfer);
        ++perHost[key];
        transfer->deadline.setSingleShot(true);
        QObject::connect(&transfer->deadline, &QTimer::timeout, transfer, [this, transfer] {
            End(*transfer, QStringLiteral("timed out: the transfer did not finish within %1")
                               .arg(Duration(timeoutMs)));
        });
        transfer->deadline.start(timeoutMs);
        Get(*transfer);
    }

    // Redirects are followed here rather than by Qt, so that each refusal can say what it was.
    void Get(Transfer& transfer) {
        QNetworkRequest request(transfer.current);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = manager.get(request);
        transfer.reply = reply;
        QObject::connect(
            reply, &QNetworkReply::downloadProgress, &transfer,
            [this, &transfer](qint64 received, qint64 total) {
                if (received > maxBytes || total > maxBytes)
                    End(transfer, QStringLiteral("the body is larger than %1 bytes").arg(maxBytes));
            });
        QObject::connect(reply, &QNetworkReply::finished, &transfer,
                         [this, &transfer] { Finish(transfer); });
    }

    // The next address of a redirect, or why it is not followed: only to http and https, never
    // from https to http, never back to an address already visited, and only so many times.
    static ErrorOr<QUrl> RedirectTarget(const Transfer& transfer) {
        const QString location = QString::fromUtf8(transfer.reply->rawHeader("Location"));
        const QUrl to = transfer.current.resolved(QUrl(location));
        const QString scheme = to.scheme().toLower();
        if (scheme != "http" && scheme != "https")
            return Failure{
                QStringLiteral("a redirect to another scheme (%1:), which is not followed")
                    .arg(scheme.isEmpty() ? QStringLiteral("none") : scheme)
                    .toStdString()};
        if (transfer.current.scheme() == "https" && scheme == "http")
            return Failure{
                QStringLiteral("a redirect from https to http (%1), which is not followed")
                    .arg(Shown(to))
                    .toStdString()};
        if (transfer.visited.contains(to))
            return Failure{QStringLiteral("a redirect loop: %1 leads back to an address already "
                                          "visited")
                               .arg(Shown(transfer.current))
                               .toStdString()};
        if (transfer.visited.size() > kMaxRedirects)
            return Failure{
                QStringLiteral("more than %1 redirects").arg(kMaxRedirects).toStdString()};
        return to;
    }

    // Ends a running transfer for a reason of our own; Finish reports it.
    static void End(Transfer& transfer, const QString& why) {
        transfer.failure = why;
        transfer.reply->abort();
    }

    // Why a finished transfer brought no picture; empty when the body is there.
    static QString FailureOf(const Transfer& transfer) {
        if (!transfer.failure.isEmpty()) return transfer.failure;
        QNetworkReply& reply = *transfer.reply;
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && (status < 200 || status >= 300))
            return QStringLiteral("HTTP status %1").arg(status);
        if (reply.error() == QNetworkReply::NoError) return {};
        if (status != 0) {
            const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
            const qint64 arrived = reply.bytesAvailable();
            if (length.isValid() && arrived < length.toLongLong())
                return QStringLiteral("the body was cut short: %1 of %2 bytes arrived")
                    .arg(arrived)
                    .arg(length.toLongLong());
            return QStringLiteral("the connection broke after %1 bytes of the body (%2)")
                .arg(arrived)
                .arg(Scrubbed(reply.errorString(), transfer.visited.front()));
        }
        return Scrubbed(reply.errorString(), transfer.visited.front());
    }

    void Finish(Transfer& transfer) {
        QNetworkReply* reply = transfer.reply;
        QObject::disconnect(reply, nullptr, &transfer, nullptr);
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString failure;
        if (transfer.failure.isEmpty() && status >= 300 && status < 400 &&
            reply->hasRawHeader("Location")) {
            const ErrorOr<QUrl> next = RedirectTarget(transfer);
            if (!next.IsError()) {
                transfer.current = next.Value();
                transfer.visited.append(next.Value());
                return Get(transfer);
            }
            failure = QString::fromStdString(next.Error().sReason);
        } else {
            failure = FailureOf(transfer);
        }
        transfer.deadline.stop();
        running.erase(&transfer);
        if (--perHost[transfer.hostKey] == 0) perHost.erase(transfer.hostKey);
        transfer.deleteLater();

        ErrorOr<Picture> picture = Failure{};
        if (failure.isEmpty()) {
            const QByteArray body = reply->readAll();
            picture = codec.FromBytes(std::span(reinterpret_cast<const uint8_t*>(body.constData()),
                                                static_cast<size_t>(body.size())));
        }
        // The next one starts before the handlers run, so that one of them may cancel it.
        StartWaiting(transfer.hostKey);
        if (!failure.isEmpty()) return Warn(transfer.sTarget, " failed: ", failure);
        if (picture.IsError())
            return Warn(transfer.sTarget,
                        " failed: ", QString::fromStdString(picture.Error().sReason));
        if (completion) completion(transfer.sTag, picture.Value(), transfer.sTarget);
    }

    void CancelAll() {
        // Local reads not delivered yet go with their context.
        localRequests = std::make_unique<QObject>();
        localOutstanding = 0;
        waiting.clear();
        perHost.clear();
        const std::set<Transfer*> doomed = std::move(running);
        running.clear();
        for (Transfer* transfer : doomed) {
            QNetworkReply* reply = transfer->reply;
            transfer->deadline.stop();
            QObject::disconnect(reply, nullptr, transfer, nullptr);
            reply->abort();
            reply->deleteLater();
            transfer->deleteLater();
        }
    }

    const PictureCodec& codec;
    Completion completion;
    Warning warning;
    QNetworkAccessManager manager;
    std::set<Transfer*> running;
    std::map<QString, int> perHost;
    std::map<QString, std::deque<Waiting>> waiting;
    // The context of local reads not delivered yet.
    std::unique_ptr<QObject> localRequests = std::make_unique<QObject>();
    int localOutstanding = 0;
    int64_t maxBytes = kDefaultMaxBytes;
    int timeoutMs = kDefaultTimeoutMs;
};

QtDownloader::QtDownloader(const PictureCodec& codec, Completion completion, Warning warning)
    : impl_(std::make_unique<Impl>(codec, std::move(completion), std::move(warning))) {}

QtDownloader::~QtDownloader() {
    // Running replies are aborted; their completions must not reach a control that is gone.
    impl_->CancelAll();
}

ErrorOr<void> QtDownloader::Request(const std::string& sTarget, const std::string& sTag) {
    if (sTarget.empty()) return Failure{"no location to download from"};
    const ErrorOr<QUrl> url = UrlFor(sTarget);
    if (url.IsError()) {
        impl_->Warn(sTarget, " refused: ", QString::fromStdString(url.Error().sReason));
        return Failure{Shown(sTarget) + ": " + url.Error().sReason};
    }
    if (url.Value().isLocalFile()) {
        impl_->RequestLocal(Impl::LocalPath(sTarget, url.Value()), sTarget, sTag);
        return {};
    }
    const QString key = HostKey(url.Value());
    impl_->waiting[key].push_back(Waiting{sTarget, sTag, url.Value()});
    impl_->StartWaiting(key);
    return {};
}

int QtDownloader::Outstanding() const {
    size_t count = impl_->running.size() + static_cast<size_t>(impl_->localOutstanding);
    for (const auto& [key, queue] : impl_->waiting) count += queue.size();
    return static_cast<int>(count);
}
void QtDownloader::CancelAll() {
    impl_->CancelAll();
}
void QtDownloader::SetMaxBytes(int64_t lMaxBytes) {
    impl_->maxBytes = lMaxBytes;
}
void QtDownloader::SetTimeoutMs(int lTimeoutMs) {
    impl_->timeoutMs = lTimeoutMs;
}

}  // namespace tavrel::qt
