// On a desktop whose language writes numbers with a decimal comma, the texts the program makes
// for the unit, for its files and for its panes keep the decimal point and English names;
// only Qt's own widgets follow the desktop. The program is started here as `main` starts it.
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>

#include "channel/DetectorChannel.h"
#include "channel/MonitorScales.h"
#include "display/panels/RatioPanel.h"
#include "display/panels/StatisticsPanel.h"
#include "link/UnitCommands.h"
#include "shell/ZentrixApp.h"

namespace {

constexpr const char* kDecimalCommaLocale = "de_DE.UTF-8";

// "%A, %d %B %Y - %H:%M:%S" in English, whatever the day.
const QRegularExpression kEnglishHeaderDate(
    "^(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), \\d\\d "
    "(January|February|March|April|May|June|July|August|September|October|November|December) "
    "\\d{4} - \\d\\d:\\d\\d:\\d\\d$");

std::string FormatWithProcessLocale(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Restores the C library's locale as the application left it.
class CProcessLocaleGuard {
public:
    CProcessLocaleGuard() : m_strSaved(std::setlocale(LC_ALL, nullptr)) {}
    ~CProcessLocaleGuard() { std::setlocale(LC_ALL, m_strSaved.c_str()); }

private:
    std::string m_strSaved;
};

}  // namespace

class DecimalCommaLocaleTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // The fourth line of a fresh acquisition file: the date the recording started.
    QString HeaderDateLine()
    {
        CDetectorChannel channel(1);
        channel.m_strFileName = m_folder.filePath("header.txt").toStdString();
        if (!channel.StartAcquisition()) {
            return "cannot record to " + QString::fromStdString(channel.m_strFileName);
        }
        channel.StopAcquisition();
        std::ifstream file(channel.m_strFileName, std::ios::binary);
        std::string strLine;
        for (int nLine = 1; nLine <= 4; ++nLine) {
            std::getline(file, strLine);
        }
        return QString::fromStdString(strLine).chopped(1);  // the CR of CR LF
    }

    // The measurement core's texts: the unit's commands, range texts and file headers.
    void CheckCoreTexts()
    {
        std::string text;
        theScales.FormatValue(text, 0, 0.0123f, false);
        QCOMPARE(text, std::string("12.3 m"));
        theScales.FormatValue(text, 0, 0.0123f, true);
        QCOMPARE(text, std::string("12.30 m"));
        std::string prefix;
        theScales.FormatValueSplit(text, prefix, 24, 1.5f);
        QCOMPARE(text, std::string("1.500 "));
        CMonitorScales::FormatNumber(text, 12.345f);
        QCOMPARE(text, std::string("12.35"));
        theScales[21].FormatFullScale(text);
        QCOMPARE(text, std::string("30.0 m"));
        QCOMPARE(UnitCommands::TriggerLevel(1, 1024), std::string("*TL150.0"));
        QCOMPARE(UnitCommands::TriggerLevel(2, 102), std::string("*TL205.0"));

        const QString strDate = HeaderDateLine();
        QVERIFY2(kEnglishHeaderDate.match(strDate).hasMatch(), qPrintable(strDate));
    }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void qtWidgetsKeepTheDesktopsLocale()
    {
        QCOMPARE(QLocale().decimalPoint(), QString(","));
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        QCOMPARE(std::string(std::setlocale(LC_TIME, nullptr)), std::string("C"));
    }

    void programTextsKeepThePointAndEnglishNames()
    {
        CheckCoreTexts();
        QCOMPARE(CStatisticsPanel::ValueText(12.5f, CStatisticsPanel::Frequency, false, false, "J"),
                 std::string("12.5 Hz"));
        QCOMPARE(CRatioPanel::RatioText(1.0f, 50.0f, false), std::string("2.000e-02"));
    }

    // A test program or a command-line tool that uses the core without the application runs
    // in whatever locale its process has.
    void coreTextsIgnoreTheProcessLocale()
    {
        const CProcessLocaleGuard guard;
        QVERIFY(std::setlocale(LC_ALL, kDecimalCommaLocale) != nullptr);
        QCOMPARE(FormatWithProcessLocale(0.5), std::string("0,5"));
        CheckCoreTexts();
    }
};

int main(int argc, char* argv[])
{
    // The language of a German user's desktop session.
    qputenv("LC_ALL", kDecimalCommaLocale);
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::fprintf(stderr,
                     "FAIL: the %s locale is not installed, so this test cannot show that the "
                     "program's texts ignore a decimal-comma desktop. scripts/setup.sh "
                     "generates it.\n",
                     kDecimalCommaLocale);
        return 1;
    }
    std::setlocale(LC_ALL, "C");  // as every C program starts

    CZentrixApp app(argc, argv);
    DecimalCommaLocaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DecimalCommaLocaleTest.moc"
