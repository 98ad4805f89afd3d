#include "update/gui/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString FromStd(const std::string& strText)
{
    return QString::fromStdString(strText);
}

// The user's choice first: $BROWSER is a list of programs separated by ":"; an entry with
// arguments of its own is passed over, as the address must stay the one argument. Then
// Debian's default browser.
QString BrowserProgram()
{
    QStringList candidates = qEnvironmentVariable("BROWSER").split(':', Qt::SkipEmptyParts);
    candidates << "x-www-browser"
               << "sensible-browser";
    for (const QString& strCandidate : candidates) {
        const QString strPath = QStandardPaths::findExecutable(strCandidate);
        if (!strPath.isEmpty()) {
            return strPath;
        }
    }
    return {};
}

}  // namespace

bool CDesktopUrlOpener::OpenWithDesktop(const std::string& strUrl)
{
    return QDesktopServices::openUrl(QUrl(FromStd(strUrl), QUrl::StrictMode));
}

void CDesktopUrlOpener::StartBrowser(const std::string& strUrl)
{
    const QString strProgram = BrowserProgram();
    if (!strProgram.isEmpty()) {
        QProcess::startDetached(strProgram, {FromStd(strUrl)});
    }
}
