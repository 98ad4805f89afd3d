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

// Enough to fill the read buffer, or the whole body of a reply that ended well.
bool HasReadableBody(const QNetworkReply& reply)
{
    if (!IsSuccessStatus(reply)) {
        return false;
    }
    return reply.bytesAvailable() >= kReadBufferSize ||
           (reply.isFinished() && reply.error() == QNetworkReply::NoError);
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

    QEventLoop loop;
    QObject::connect(pReply, &QNetworkReply::redirected, &loop, [pReply](const QUrl& target) {
        if (CWebAddress::HasWebScheme(target.toString(QUrl::FullyEncoded).toStdString())) {
            emit pReply->redirectAllowed();
        } else {
            pReply->abort();
        }
    });
    QObject::connect(pReply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(pReply, &QNetworkReply::readyRead, &loop, [pReply, &loop] {
        if (pReply->bytesAvailable() >= kReadBufferSize) {
            loop.quit();
        }
    });
    QTimer::singleShot(m_nTimeoutMs, &loop, &QEventLoop::quit);
    if (!pReply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    std::optional<std::string> body;
    if (HasReadableBody(*pReply)) {
        body = pReply->read(kReadBufferSize).toStdString();
    }
    pReply->abort();
    return body;
}
