#include "update/gui/HttpVersionSource.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "update/VersionReply.h"
#include "update/WebAddress.h"

namespace {

constexpr qint64 kReadBufferSize = SVersionReply::kReadBufferSize;

class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

QNetworkRequest VersionFileRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, CHttpVersionSource::kUserAgent);
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

bool IsSuccessStatus(const QNetworkReply& reply)
{
    const int nStatus = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return nStatus >= 200 && nStatus < 300;
}

// Only a reply that came to its end without an error holds the version file: a body cut off,
// or one that could not be decompressed, may start like a version file and still be wrong.
bool EndedWell(const QNetworkReply& reply)
{
    return reply.isFinished() && reply.error() == QNetworkReply::NoError && IsSuccessStatus(reply);
}

std::string AsText(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

std::optional<std::string> CHttpVersionSource::Fetch(const std::string& strAddress)
{
    const QUrl url(QString::fromStdString(strAddress), QUrl::StrictMode);
    if (!CWebAddress::HasWebScheme(strAddress) || !url.isValid()) {
        return std::nullopt;
    }
    // Without a proxy of the program's own, Qt takes the desktop's (on Linux the http_proxy
    // family of variables). No cache is set up, so nothing is stored.
    QNetworkAccessManager manager;
    CWaitCursor waitCursor;
    QNetworkReply* pReply = manager.get(VersionFileRequest(url));

    // The first read buffer's worth of the body is kept; the rest is let go as it arrives,
    // so a long reply costs no memory while the check waits for its end.
    QByteArray start;
    const auto takeBody = [pReply, &start] {
        if (!pReply->isOpen()) {
            return;  // called off
        }
        start += pReply->read(kReadBufferSize - start.size());
        pReply->skip(pReply->bytesAvailable());
    };

    QEventLoop loop;
    QUrl current = url;
    QObject::connect(pReply, &QNetworkReply::redirected, &loop,
                     [pReply, &current](const QUrl& target) {
                         const QUrl next = current.resolved(target);
                         if (CWebAddress::IsSafeRedirect(AsText(current), AsText(next))) {
                             current = next;
                             emit pReply->redirectAllowed();
                         } else {
                             pReply->abort();
                         }
                     });
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(pReply, &QNetworkReply::readyRead, &loop, takeBody);
    QTimer::singleShot(m_nTimeoutMs, &loop, &QEventLoop::quit);
    if (!pReply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    takeBody();

    const bool bEndedWell = EndedWell(*pReply);
    pReply->abort();
    if (!bEndedWell) {
        return std::nullopt;
    }
    return start.toStdString();
}
