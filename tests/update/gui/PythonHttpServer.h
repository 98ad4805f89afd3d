#pragma once

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

// A certificate for 127.0.0.1 made by Debian's openssl for one test run, with its key. While it
// is trusted, the program's requests accept it, as they would a server's real certificate.
class CTestCertificate {
public:
    CTestCertificate()
    {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                  "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                  "-keyout", KeyPath(), "-out", CertificatePath()});
        m_bMade = openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit &&
                  openssl.exitCode() == 0;
        if (!m_bMade) {
            qWarning("openssl: %s", openssl.readAll().constData());
        }
    }

    bool IsMade() const { return m_bMade; }
    QString CertificatePath() const { return m_folder.filePath("certificate.pem"); }
    QString KeyPath() const { return m_folder.filePath("key.pem"); }

    // Adds the certificate to the authorities that requests made from now on trust.
    void Trust() const
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(CertificatePath()));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

private:
    QTemporaryDir m_folder;
    bool m_bMade = false;
};

// Debian's Python HTTP server (version_server.py beside this file) on a free port of 127.0.0.1,
// over TLS with a certificate, started for one test and stopped with it. It answers every
// request the same way: a mode of the script and its text.
class CPythonHttpServer {
public:
    static constexpr const char* kPython = "/usr/bin/python3";
    static constexpr const char* kVersionFilePath = "/software/update/Zentrix_Kelvra.txt";

    CPythonHttpServer(const QString& strMode, const QString& strValue,
                      const CTestCertificate* pCertificate = nullptr)
        : m_strScheme(pCertificate ? "https" : "http")
    {
        QStringList arguments{ScriptPath(), strMode, strValue};
        if (pCertificate) {
            arguments << "--tls" << pCertificate->CertificatePath() << pCertificate->KeyPath();
        }
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(kPython, arguments);
        constexpr int kStartMs = 30000;  // a loaded machine starts Python slowly
        while (m_nPort == 0 && m_process.waitForReadyRead(kStartMs)) {
            if (m_process.canReadLine()) {
                m_nPort = m_process.readLine().trimmed().toInt();
            }
        }
    }
    ~CPythonHttpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    CPythonHttpServer(const CPythonHttpServer&) = delete;
    CPythonHttpServer& operator=(const CPythonHttpServer&) = delete;

    bool IsListening() const { return m_nPort > 0; }
    QString Address(const QString& strPath = kVersionFilePath) const
    {
        return QString("%1://127.0.0.1:%2%3").arg(m_strScheme).arg(m_nPort).arg(strPath);
    }

private:
    static QString ScriptPath() { return ZENTRIX_TESTS_DIR "/update/gui/version_server.py"; }

    QString m_strScheme;
    QProcess m_process;
    int m_nPort = 0;
};
