/*
 * Drives the Status dialog through CStatusDlgFixture. Each test plugs catalogue heads into the two
 * channels, opens the dialog, types into controls found by numeric id or sends menu commands, and
 * clicks Apply. It then checks what reached the channels and which commands the fake port
 * recorded, in order. Messages go to a recording prompt that a test primes with ExpectMessage
 * before the action. The first tests call the field scanners, the trigger-level converter and the
 * scale list directly.
 */
#include <QMenu>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "StatusDlgFixture.h"
#include "settings/FieldText.h"
#include "dialogs/ScaleCombo.h"
#include "dialogs/StatusMenu.h"
#include "settings/TriggerLevelText.h"
#include "resources/StatusDlgResource.h"

using namespace Resource;
using Commands = std::vector<std::string>;

// The Status dialog over two channels and a port that records what Apply sends.
class StatusDlgTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init for every test, so each starts with fresh channels, a fresh profile folder
    // and an empty command log.
    std::unique_ptr<CStatusDlgFixture> m_pFixture;
    CStatusDlgFixture& F() { return *m_pFixture; }
    // Hands the id straight to the dialog's command handler, as choosing the menu item would,
    // without opening the menu.
    void Command(int nId) { F().Dialog().OnCommand(nId); }
    bool IsMarked(int nId) { return F().Dialog().Menu().Action(nId)->isChecked(); }

private slots:
    void init() { m_pFixture = std::make_unique<CStatusDlgFixture>(); }
    void cleanup()
    {
        // Fails the test if a message primed with ExpectMessage was never shown.
        QVERIFY(F().m_prompt.AllShown());
        m_pFixture.reset();
    }

    // Both scanners skip leading blanks and read the longest leading number, ignoring what
    // follows. "2.9" stops at the point and gives 2; "2,5" stops at the comma and gives 2. Empty
    // text, a leading word, a doubled sign or an int that would overflow give no value.
    void parseRulesReadTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bInteger");
        QTest::addColumn<bool>("bParses");
        QTest::addColumn<double>("value");
        QTest::newRow("int trailing") << " 12abc" << true << true << 12.0;
        QTest::newRow("int sign") << "+7" << true << true << 7.0;
        QTest::newRow("int negative") << "-3 s" << true << true << -3.0;
        QTest::newRow("int decimal") << "2.9" << true << true << 2.0;
        QTest::newRow("int empty") << "" << true << false << 0.0;
        QTest::newRow("int word") << "abc" << true << false << 0.0;
        QTest::newRow("int too large") << "99999999999" << true << false << 0.0;
        QTest::newRow("num exponent") << "1e3x" << false << true << 1000.0;
        QTest::newRow("num fraction") << "  .5" << false << true << 0.5;
        QTest::newRow("num comma") << "2,5" << false << true << 2.0;
        QTest::newRow("num word") << "x1" << false << false << 0.0;
        QTest::newRow("num plus minus") << "+-5" << false << false << 0.0;
    }
    void parseRulesReadTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, bInteger);
        QFETCH(bool, bParses);
        QFETCH(double, value);
        const std::string scanned = text.toStdString();
        if (bInteger) {
            const auto result = CFieldText::ScanInt(scanned);
            QCOMPARE(result.has_value(), bParses);
            // value_or(0) makes failing rows compare against the 0 listed for them.
            QCOMPARE(result.value_or(0), static_cast<int>(value));
        } else {
            const auto result = CFieldText::ScanDouble(scanned);
            QCOMPARE(result.has_value(), bParses);
            QCOMPARE(result.value_or(0.0), value);
        }
    }

    // A float field keeps only what a 32-bit float holds.
    void floatScanRefusesWhatNoFloatHolds()
    {
        QCOMPARE(CFieldText::ScanFloat(" 3e2 s"), std::optional<float>(300.0f));
        QCOMPARE(CFieldText::ScanFloat("-3.4e38"), std::optional<float>(-3.4e38f));
        // Past the float range, as well as the words inf and nan, nothing is returned, even where
        // a double could hold the value.
        for (const char* pszText : {"1e39", "-1e39", "1e400", "inf", "nan", "abc"}) {
            QVERIFY2(!CFieldText::ScanFloat(pszText), pszText);
        }
    }

    // 100 % is 2048 units. Units become text with one decimal: 204 is 9.96 %, shown as 10.0, and 2
    // is 0.098 %, shown as 0.1.
    void triggerLevelConvertsBothWays()
    {
        for (auto [nUnits, pszText] :
             {std::pair{1024, "50.0"}, {204, "10.0"}, {2, "0.1"}, {2048, "100.0"}, {0, "0.0"}}) {
            QCOMPARE(CTriggerLevelText::FromDeviceUnits(nUnits), std::string(pszText));
        }
        // Text becomes units by truncating percent × 20.48: 50.04 gives 1024.8, so 1024, and 12abc
        // gives 245.76, so 245. Text with no number gives 0, and a result past int is held at the
        // int maximum.
        for (auto [pszText, nUnits] : {std::pair{"50.04", 1024},
                                       {"0.1", 2},
                                       {"100", 2048},
                                       {"12abc", 245},
                                       {"abc", 0},
                                       {"1e30", 2147483647}}) {
            QCOMPARE(CTriggerLevelText::ToDeviceUnits(pszText), nUnits);
        }
    }

    void scaleItemsNameTheFullScale()
    {
        // Scale 23 is 300 m of the unit and scale 25 is 3 of it.
        QCOMPARE(CScaleCombo::ItemText(23, "W"), QString("300 mW"));
        QCOMPARE(CScaleCombo::ItemText(25, "J"), QString("3 J"));
        // A damaged record's range is cut to the table.
        CScaleCombo list;
        // After Fill the first row is selected; selecting 60, past the 42 rows, leaves no row
        // selected.
        list.Fill(-5, 50, "W", -1);
        QCOMPARE(list.count(), 42);
        QCOMPARE(list.SelectedRow(), 0);
        list.SelectRow(60);
        QCOMPARE(list.SelectedRow(), -1);
    }

    // Channel 1's controls use ids such as 1002 name, 1005 trigger level and 1006 scales. Channel
    // 2's controls sit from 1036 on, such as 1038 trigger level, 1039 multiplier, 1041 scales and
    // 1042 file name.
    void opensWithTheChannelsSettings()
    {
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(1004).PlugInto(F().m_channel2);
        F().m_channel2.m_nScale = 20;
        F().m_channel2.m_nTriggerLevel = 1024;
        F().m_channel2.m_strFileName = "/tmp/pulses.txt";
        F().m_channel2.m_fMultiplier = 1.25f;
        F().Open();

        QCOMPARE(F().Edit(1002)->text(),
                 QString::fromStdString(kelvra::CHeadCatalog::Head(3005).m_strName));
        QVERIFY(!F().Edit(1002)->isEnabled());
        QCOMPARE(F().Items(1006).first(), QString("300 nW"));
        QCOMPARE(F().Items(1006).last(), QString("3 W"));
        QCOMPARE(F().Items(1041).first(), QString("30 uJ"));
        // Scale 20 of this energy head shows as 10 mJ, and 1024 trigger units show as 50.0 %.
        QCOMPARE(F().Combo(1041)->currentText(), QString("10 mJ"));
        QCOMPARE(F().Edit(1038)->text(), QString("50.0"));
        QCOMPARE(F().Edit(1042)->text(), QString("/tmp/pulses.txt"));
        QCOMPARE(F().Edit(1039)->text(), QString("1.25"));
        QCOMPARE(F().Items(1047),
                 (QStringList{"% of pulses", "pts/Second", "pts/Minute", "pts/Hour", "pts/Day"}));
        QCOMPARE(F().Items(1048),
                 (QStringList{"Pulses", "Seconds", "Minutes", "Hours", "Days", "Weeks"}));
        QCOMPARE(F().Items(1049), (QStringList{"Periods", "Seconds", "Minutes", "Hours", "Days",
                                               "Weeks", "Continuous"}));
        QCOMPARE(F().Items(1046), (QStringList{"No", "Yes"}));
        // Channel 2's energy head gets the energy defaults: rate 100 with the unit "% of pulses".
        QCOMPARE(F().Combo(1047)->currentIndex(), 0);  // energy defaults: 100 % of pulses
        QCOMPARE(F().Edit(1043)->text(), QString("100"));
        // A power head's trigger level does not count; the time stamp is never changed here.
        QVERIFY(!F().Edit(1005)->isEnabled());
        QVERIFY(F().Edit(1038)->isEnabled());
        QVERIFY(!F().Combo(1014)->isEnabled());
        QVERIFY(F().Check(1027)->isChecked());
        QVERIFY(F().Check(1026)->isChecked());
    }

    void unsupportedChannelIsLeftAlone()
    {
        // The head of an earlier connection leaves no scales behind.
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        F().Dialog().reject();
        // Reopened with channel 2 empty: nothing of the energy head's scales remains, and its
        // checkbox is greyed and clear.
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().Open();
        QVERIFY(!F().Check(1026)->isEnabled());
        QVERIFY(!F().Check(1026)->isChecked());
        QCOMPARE(F().Edit(1036)->text(), QString("N/A"));
        QCOMPARE(F().Combo(1041)->count(), 0);
        QVERIFY(!F().Combo(1041)->isEnabled());
        // No range check runs for it.
        F().SetText(1038, "abc");
        F().SetText(1037, "0");

        // Only channel 1's fields are changed; channel 2's invalid texts are never read.
        F().SetText(1055, "650");
        F().Combo(1006)->setCurrentText("30 mW");
        F().Apply();
        QCOMPARE(F().Dialog().result(), int(QDialog::Accepted));
        // Seven commands, all for channel 1. "30 mW" goes out as scale 21, and the wavelength goes
        // out as five digits, 00650.
        QCOMPARE(F().m_port.m_written, (Commands{"*EM10", "*SC121", "*ET10", "*AN10", "*AT10",
                                                 "*PW100650", "*TL1010.0"}));
        // Channel 2 keeps a trigger level of 0, since its typed "abc" was never taken.
        QCOMPARE(F().m_channel2.m_nTriggerLevel, 0);
        const auto choice = F().Dialog().Choice();
        QVERIFY(choice.bChannel1Checked);
        QVERIFY(!choice.bChannel2Checked);
    }

    // Each row puts one head on channel 1 and leaves channel 2 empty, sets the rate unit, types
    // one field and applies; an empty message means Apply passes. The trigger level must be 0.1 to
    // 100 for energy heads and for a thermal head in energy mode. A thermal head in power mode
    // takes "abc" as 0. "% of pulses" rates must be 1 to 100, while a per-second rate passes at 0.
    // Wavelength limits come from the head: 337–2100 for 1003 and 200–1100 for 3005.
    void rangeChecksOnApply_data()
    {
        QTest::addColumn<int>("nType");
        QTest::addColumn<bool>("bEnergyMode");
        QTest::addColumn<int>("nField");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("nRateUnit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("nTriggerUnits");  // stored when Apply passes

        const QString trigger = "Please select trigger level of channel 1 between 0.1 and 100.";
        const QString rate = "Please select SampleRate of channel 1 between 1 and 100.";
        QTest::newRow("energy head, no number")
            << 1003 << false << 1005 << "abc" << 0 << trigger << 0;
        QTest::newRow("energy head, 50.04") << 1003 << false << 1005 << "50.04" << 0 << "" << 1024;
        QTest::newRow("energy head, 0.1") << 1003 << false << 1005 << "0.1" << 0 << "" << 2;
        QTest::newRow("energy head, 100") << 1003 << false << 1005 << "100" << 0 << "" << 2048;
        QTest::newRow("energy head, 100.1")
            << 3004 << false << 1005 << "100.1" << 0 << trigger << 0;
        QTest::newRow("thermal in power mode") << 2 << false << 1005 << "abc" << 0 << "" << 0;
        QTest::newRow("thermal in energy mode") << 2 << true << 1005 << "0.05" << 0 << trigger << 0;
        QTest::newRow("rate 0 of pulses") << 1004 << false << 1011 << "0" << 0 << rate << 0;
        QTest::newRow("rate 0 per second") << 1004 << false << 1011 << "0" << 1 << "" << 204;
        QTest::newRow("rate 101 of pulses") << 1004 << false << 1011 << "101" << 0 << rate << 0;
        QTest::newRow("thermal wavelength 0") << 2 << false << 1055 << "0" << 1 << "" << 204;
        QTest::newRow("wavelength below") << 1003 << false << 1055 << "336" << 0
                                          << "Please select wavelenght of channel 1 between 337 "
                                             "and 2100."
                                          << 0;
        QTest::newRow("power head wavelength above")
            << 3005 << false << 1055 << "1101" << 1
            << "Please select wavelenght of channel 1 between 200 and 1100." << 0;
        QTest::newRow("integer field")
            << 1003 << false << 1012 << "many" << 0 << "Enter an integer." << 0;
        QTest::newRow("number field")
            << 1003 << false << 1008 << "-" << 0 << "Enter a number." << 0;
    }
    void rangeChecksOnApply()
    {
        QFETCH(int, nType);
        QFETCH(bool, bEnergyMode);
        QFETCH(int, nField);
        QFETCH(QString, text);
        QFETCH(int, nRateUnit);
        QFETCH(QString, message);
        QFETCH(int, nTriggerUnits);
        // Channel 2 is empty, so Apply checks and sends channel 1 alone.
        CatalogueHead(nType).EnergyMode(bEnergyMode).PlugInto(F().m_channel1);
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().Open();
        F().Combo(1015)->setCurrentIndex(nRateUnit);
        F().SetText(nField, text);

        if (!message.isEmpty()) {
            F().m_prompt.ExpectMessage(message.toStdString());
        }
        F().Apply();
        QVERIFY(F().m_prompt.AllShown());
        if (message.isEmpty()) {
            QCOMPARE(F().Dialog().result(), int(QDialog::Accepted));
            QCOMPARE(F().m_channel1.m_nTriggerLevel, nTriggerUnits);
            // Seven commands make one channel's full set. Rows that leave the trigger field alone
            // store 204, the 10.0 it shows.
            QCOMPARE(F().m_port.m_written.size(), size_t{7});
        } else {
            // The dialog stays open with the field to correct focused, nothing sent or kept.
            QVERIFY(F().Dialog().isVisible());
            // The failing field gets the focus with all its text selected. The channel keeps the
            // 204 units it held before Apply, and the port gets nothing.
            QCOMPARE(F().Dialog().focusWidget(), F().Edit(nField));
            QCOMPARE(F().Edit(nField)->selectedText(), text);
            QVERIFY(F().m_port.m_written.empty());
            QCOMPARE(F().m_channel1.m_nTriggerLevel, 204);
        }
    }

    // The fields are read channel 1 first; the first failing one is the only one reported.
    void onlyTheFirstFailureIsReported()
    {
        // Field 1013 is channel 1's duration, an integer, and 1039 and 1038 are channel 2's
        // multiplier and trigger level. All three are wrong, yet only channel 1's integer error is
        // shown and focused.
        CatalogueHead(1003).PlugInto(F().m_channel1);
        CatalogueHead(1003).PlugInto(F().m_channel2);
        F().Open();
        F().SetText(1039, "x");
        F().SetText(1013, "y");
        F().SetText(1038, "0");
        F().m_prompt.ExpectMessage("Enter an integer.");
        F().Apply();
        QCOMPARE(F().Dialog().focusWidget(), F().Edit(1013));

        // With the first two fixed, channel 2's trigger level of 0 is the first failure left.
        F().SetText(1013, "1");
        F().SetText(1039, "1");
        F().SetText(1037, "5");
        F().m_prompt.ExpectMessage("Please select trigger level of channel 2 between 0.1 and 100.");
        F().Apply();
    }

    void applyCopiesEverySettingThenSends()
    {
        CatalogueHead(1004).PlugInto(F().m_channel1);
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        // The attenuator is switched on for channel 1 and the external trigger for channel 2, both
        // through the menu.
        Command(ID_ATTENUATOR_1);
        Command(ID_EXTERNAL_TRIGGER_2);
        F().Combo(1006)->setCurrentText("1 mJ");
        F().SetText(1055, "1064");
        F().SetText(1005, "25");
        F().SetText(1007, "2.5");
        F().SetText(1008, "-0.001");
        F().SetText(1010, "/data/run 1.txt");
        F().SetText(1011, "50");
        F().SetText(1012, "30");
        F().Combo(1016)->setCurrentIndex(1);
        F().SetText(1013, "4");
        F().Combo(1017)->setCurrentIndex(3);
        F().Apply();

        const CDetectorChannel& channel = F().m_channel1;
        // "1 mJ" is scale 18; 25 % of 2048 is 512 units.
        QCOMPARE(channel.m_nScale, 18);
        QCOMPARE(channel.m_nWavelength, 1064);
        QCOMPARE(channel.m_nTriggerLevel, 512);
        QCOMPARE(channel.m_fMultiplier, 2.5f);
        QCOMPARE(channel.m_fOffset, -0.001f);
        QCOMPARE(channel.m_strFileName, std::string("/data/run 1.txt"));
        QCOMPARE(channel.m_nSampleRate, 50);
        // The rate unit stays 0, the energy head's "% of pulses".
        QCOMPARE(channel.m_nSampleRateUnit, 0);
        QCOMPARE(channel.m_nSamplePeriod, 30);
        QCOMPARE(channel.m_nSamplePeriodUnit, 1);
        QCOMPARE(channel.m_nTotalDuration, 4);
        QCOMPARE(channel.m_nTotalDurationUnit, 3);
        QCOMPARE(channel.m_bAttenuator, 1);
        QCOMPARE(F().m_channel2.m_bExternalTrigger, 1);
        // Channel 1's seven commands come before channel 2's, in the same order on both. The
        // switched items show in the last digit of *AT11 and *ET21.
        QCOMPARE(
            F().m_port.m_written,
            (Commands{"*EM10", "*SC118", "*PW101064", "*ET10", "*AN10", "*AT11", "*TL125.0",
                      "*EM20", "*SC210", "*PW200193", "*ET21", "*AN20", "*AT20", "*TL2010.0"}));
    }

    void energyModeSwitchRefillsTheScales()
    {
        // The thermal head, type 2, starts in power mode on scale 22, listed as 100 mW.
        CatalogueHead(2).PlugInto(F().m_channel1);
        F().m_channel1.m_nScale = 22;
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        QCOMPARE(F().Combo(1006)->currentText(), QString("100 mW"));
        QVERIFY(!F().Edit(1005)->isEnabled());
        F().SetText(1008, "0.5");  // typed, not yet taken in

        // Energy mode refills the scale list and resets channel 1's rate and period to energy
        // defaults. It keeps typed fields such as the offset and opens the trigger field. The
        // channel itself changes only on Apply.
        Command(ID_ENERGY_MODE_1);
        QVERIFY(IsMarked(ID_ENERGY_MODE_1));
        QCOMPARE(F().Items(1006), (QStringList{"300 mJ", "1 J", "3 J", "10 J", "30 J", "100 J"}));
        QCOMPARE(F().Combo(1006)->currentIndex(), 0);
        QCOMPARE(F().Edit(1011)->text(), QString("100"));
        QCOMPARE(F().Combo(1015)->currentText(), QString("% of pulses"));
        QCOMPARE(F().Edit(1012)->text(), QString("100000"));
        QCOMPARE(F().Combo(1016)->currentText(), QString("Pulses"));
        QCOMPARE(F().Edit(1008)->text(), QString("0.5"));
        QVERIFY(F().Edit(1005)->isEnabled());
        QCOMPARE(F().m_channel1.m_bEnergyMode, 0);  // until Apply

        // Back in power mode, the power list returns with scale 22 selected again, along with the
        // power defaults of 10 pts/Second and 10 Minutes.
        Command(ID_ENERGY_MODE_1);
        QCOMPARE(F().Items(1006).first(), QString("30 mW"));
        QCOMPARE(F().Items(1006).last(), QString("100 W"));
        QCOMPARE(F().Combo(1006)->currentText(), QString("100 mW"));
        QCOMPARE(F().Edit(1011)->text(), QString("10"));
        QCOMPARE(F().Combo(1015)->currentText(), QString("pts/Second"));
        QCOMPARE(F().Edit(1012)->text(), QString("10"));
        QCOMPARE(F().Combo(1016)->currentText(), QString("Minutes"));

        Command(ID_ENERGY_MODE_1);
        // A trigger level in range is typed because energy mode checks it. The first energy row,
        // 300 mJ, is scale 23, and *EM11 leads the commands.
        F().SetText(1005, "20");
        F().Apply();
        QCOMPARE(F().m_channel1.m_bEnergyMode, 1);
        QCOMPARE(F().m_channel1.m_nScale, 23);
        QCOMPARE(F().m_port.m_written.front(), std::string("*EM11"));
    }

    void featuresTheHeadLacksAreNotAvailable_data()
    {
        QTest::addColumn<int>("nType");
        QTest::addColumn<int>("nId");
        QTest::addColumn<bool>("bAvailable");
        QTest::newRow("anticipation, thermal") << 3 << int(ID_ANTICIPATION_1) << true;
        QTest::newRow("anticipation, power head") << 3005 << int(ID_ANTICIPATION_1) << true;
        QTest::newRow("anticipation, energy head") << 3004 << int(ID_ANTICIPATION_1) << false;
        QTest::newRow("energy mode, thermal") << 3 << int(ID_ENERGY_MODE_1) << true;
        QTest::newRow("energy mode, power head") << 3005 << int(ID_ENERGY_MODE_1) << false;
        QTest::newRow("attenuator, 1004") << 1004 << int(ID_ATTENUATOR_1) << true;
        QTest::newRow("attenuator, 1003") << 1003 << int(ID_ATTENUATOR_1) << false;
        QTest::newRow("external trigger, 1003") << 1003 << int(ID_EXTERNAL_TRIGGER_1) << true;
        QTest::newRow("external trigger, 3004") << 3004 << int(ID_EXTERNAL_TRIGGER_1) << true;
        QTest::newRow("external trigger, thermal") << 2 << int(ID_EXTERNAL_TRIGGER_1) << false;
    }
    // An item whose feature the head lacks shows "Not available" and stays unmarked; the menu
    // action itself stays enabled.
    void featuresTheHeadLacksAreNotAvailable()
    {
        QFETCH(int, nType);
        QFETCH(int, nId);
        QFETCH(bool, bAvailable);
        CatalogueHead(nType).PlugInto(F().m_channel1);
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().Open();
        if (!bAvailable) {
            F().m_prompt.ExpectMessage("Not available");
        }
        Command(nId);
        QCOMPARE(IsMarked(nId), bAvailable);
        QVERIFY(F().Dialog().Menu().Action(nId)->isEnabled());
    }

    void attenuatorMovesThePowerHeadsWavelength()
    {
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().Open();
        F().SetText(1007, "3");
        // On a power head the attenuator moves the wavelength from 200 to 400 and back, and leaves
        // other typed fields, such as the multiplier, alone.
        Command(ID_ATTENUATOR_1);
        QCOMPARE(F().Edit(1055)->text(), QString("400"));
        QCOMPARE(F().Edit(1007)->text(), QString("3"));
        Command(ID_ATTENUATOR_1);
        QCOMPARE(F().Edit(1055)->text(), QString("200"));
    }

    void continuousDurationDisablesItsValue()
    {
        CatalogueHead(1003).PlugInto(F().m_channel1);
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().Open();
        F().SetText(1013, "7");
        // Index 6, the last duration unit, greys the duration value, but Apply still stores the 7
        // typed before it along with unit 6.
        F().Combo(1017)->setCurrentIndex(6);
        QVERIFY(!F().Edit(1013)->isEnabled());
        F().Combo(1017)->setCurrentIndex(2);
        QVERIFY(F().Edit(1013)->isEnabled());
        F().Combo(1017)->setCurrentIndex(6);
        F().Apply();
        QCOMPARE(F().m_channel1.m_nTotalDuration, 7);
        QCOMPARE(F().m_channel1.m_nTotalDurationUnit, 6);
    }

    // The check switches the channel at once, whether or not the dialog is applied.
    void uncheckedChannelStaysOffAfterEscape()
    {
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        // The click deactivates channel 2 and greys its scale list at once; Escape then rejects
        // and sends nothing, and the channel stays off.
        F().Check(1026)->click();
        QCOMPARE(F().m_channel2.m_bActive, 0);
        QVERIFY(!F().Combo(1041)->isEnabled());
        QTest::keyClick(&F().Dialog(), Qt::Key_Escape);
        QCOMPARE(F().Dialog().result(), int(QDialog::Rejected));
        QVERIFY(F().m_port.m_written.empty());
        QVERIFY(!F().m_channel2.IsActive());
        QVERIFY(!F().Dialog().Choice().bChannel2Checked);

        // A later opening keeps the check; the next connection ticks it again, though the
        // channel stays off until the box is cleared and ticked once more.
        F().Open(false);
        QVERIFY(!F().Check(1026)->isChecked());
        F().Dialog().reject();
        // Opening after a connection ticks the box again, yet the channel stays inactive and shows
        // N/A.
        F().Open(true);
        QVERIFY(F().Check(1026)->isChecked());
        QCOMPARE(F().Edit(1036)->text(), QString("N/A"));
        QVERIFY(!F().m_channel2.IsActive());
    }

    void browseNamesTheAcquisitionFile()
    {
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        F().SetText(1007, "4");
        F().m_files.m_strSavePath = F().FilePath("power.txt");
        // Browse 1018 puts the chosen save path into channel 1's file field without touching other
        // typed fields. Channel 2's browse, 1050, with no path chosen leaves its field empty.
        F().Control<QPushButton>(1018)->click();
        QCOMPARE(F().Edit(1010)->text(), F().FilePath("power.txt"));
        QCOMPARE(F().Edit(1007)->text(), QString("4"));
        F().m_files.m_strSavePath.clear();
        F().Control<QPushButton>(1050)->click();
        QCOMPARE(F().Edit(1042)->text(), QString());
    }

    void bothSynchronousItemsShareOneFlag()
    {
        CatalogueHead(3005).PlugInto(F().m_channel1);
        CatalogueHead(3004).PlugInto(F().m_channel2);
        F().Open();
        // ID_SYNCHRONISED_1 and ID_SYNCHRONOUS_2 toggle one shared flag, so each item shows the
        // other's change.
        Command(ID_SYNCHRONISED_1);
        QVERIFY(IsMarked(ID_SYNCHRONISED_1));
        QVERIFY(IsMarked(ID_SYNCHRONOUS_2));
        Command(ID_SYNCHRONOUS_2);
        QVERIFY(!IsMarked(ID_SYNCHRONISED_1));
        Command(ID_SYNCHRONOUS_2);
        QCOMPARE(F().Dialog().Choice().bSynchronous, 1);

        // With one channel off, channel 2's item refuses and keeps the flag; channel 1's
        // refuses and clears it.
        F().Check(1026)->click();
        // Each refusal shows the message once, so it is primed again before each command.
        F().m_prompt.ExpectMessage("Both channel must be connected");
        Command(ID_SYNCHRONOUS_2);
        QCOMPARE(F().Dialog().Choice().bSynchronous, 1);
        F().m_prompt.ExpectMessage("Both channel must be connected");
        Command(ID_SYNCHRONISED_1);
        QCOMPARE(F().Dialog().Choice().bSynchronous, 0);
        QVERIFY(!IsMarked(ID_SYNCHRONOUS_2));
    }

    void noScaleSelectedKeepsTheChannelsScale()
    {
        CatalogueHead(1003).PlugInto(F().m_channel1);
        CatalogueHead(kNoHead).PlugInto(F().m_channel2);
        F().m_channel1.m_nScale = 20;
        F().Open();
        // Index −1 leaves no scale chosen. Apply keeps 20 and still sends it, as *SC120 right
        // after the mode command.
        F().Combo(1006)->setCurrentIndex(-1);
        F().Apply();
        QCOMPARE(F().m_channel1.m_nScale, 20);
        QCOMPARE(F().m_port.m_written.at(1), std::string("*SC120"));
    }

    // While a channel records, its file and rates are greyed in the dialog, and nothing the
    // dialog does changes them: typing, a status file, the energy mode's switch to its own
    // rates. The other channel takes them as usual.
    void aRecordingKeepsItsFileAndRates_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("typed") << "typed";
        QTest::newRow("status file") << "status file";
        QTest::newRow("energy mode") << "energy mode";
    }
    void aRecordingKeepsItsFileAndRates()
    {
        QFETCH(QString, change);
        CatalogueHead(2).PlugInto(F().m_channel1);
        CatalogueHead(2).PlugInto(F().m_channel2);
        const QString strOtherFile = F().FilePath("other.txt");
        const QString strStatusFile = F().FilePath("other.sta");
        F().Open();
        // Both file fields and channel 1's rate and period unit are changed and then saved as a
        // status file, so loading that file later carries these values.
        for (int nFileName : {1010, 1042}) {
            F().SetText(nFileName, strOtherFile);
        }
        F().SetText(1011, "3");
        // The recorder's day constant doubles as the row index in the period-unit list.
        F().Combo(1016)->setCurrentIndex(CAcquisitionRecorder::kDays);
        F().m_files.m_strSavePath = strStatusFile;
        Command(ID_SAVE_STATUS);

        CDetectorChannel& recording = F().m_channel1;
        const std::string strRecordingFile = F().FilePath("run.txt").toStdString();
        recording.m_strFileName = strRecordingFile;
        // From here on, channel 1 records to run.txt, and settingsOf reads its settings under the
        // channel's mutex.
        QVERIFY(recording.StartAcquisition());
        const auto settingsOf = [&recording] {
            const std::lock_guard lock(recording.Mutex());
            return std::vector<int32_t>{recording.m_nSampleRate,    recording.m_nSampleRateUnit,
                                        recording.m_nSamplePeriod,  recording.m_nSamplePeriodUnit,
                                        recording.m_nTotalDuration, recording.m_nTotalDurationUnit,
                                        recording.m_bTimeStamp};
        };
        // The recording's settings before the dialog is reopened; Apply must leave them equal.
        const std::vector<int32_t> settings = settingsOf();
        F().Open(false);
        // What the reopened dialog shows, kept to compare after each change.
        const QMap<QString, QString> shown = F().Snapshot();
        // Channel 1's file, browse, rate, period and duration controls, with their units, are all
        // greyed; channel 2's file field is not.
        for (int nId : {1010, 1018, 1011, 1015, 1012, 1016, 1013, 1017}) {
            QVERIFY2(!F().Control(nId)->isEnabled(), qPrintable(QString::number(nId)));
        }
        QVERIFY(F().Edit(1042)->isEnabled());

        if (change == "typed") {
            // setText and setCurrentIndex still change greyed controls from code, so Apply must
            // ignore what they hold.
            F().SetText(1010, strOtherFile);
            F().SetText(1011, "3");
            F().Combo(1016)->setCurrentIndex(CAcquisitionRecorder::kDays);
        } else if (change == "status file") {
            F().m_files.m_strOpenPath = strStatusFile;
            // Loading the status file fills channel 2's file field but not channel 1's greyed
            // fields.
            Command(ID_LOAD_STATUS);
            QCOMPARE(F().Edit(1042)->text(), strOtherFile);
        } else {
            // The switch that resets a channel's rates in energyModeSwitchRefillsTheScales.
            Command(ID_ENERGY_MODE_1);
        }
        // What the dialog shows for the recording is what it goes on with.
        if (change != "typed") {
            // Except where typed into, the greyed controls still show what the snapshot took.
            for (const char* pszId : {"1010", "1011", "1015", "1012", "1016", "1013", "1017"}) {
                QCOMPARE(F().Snapshot()[pszId], shown[pszId]);
            }
        }
        F().Apply();
        // Apply leaves the recording's file and every rate, period and duration setting as they
        // were.
        QCOMPARE(recording.m_strFileName, strRecordingFile);
        QCOMPARE(settingsOf(), settings);
        if (change == "status file") {
            QCOMPARE(F().m_channel2.m_strFileName, strOtherFile.toStdString());
        }
        recording.StopAcquisition();
    }
};

// Runs each private slot with init before it and cleanup after it; each _data slot feeds the rows
// of its test.
QTEST_MAIN(StatusDlgTest)
#include "StatusDlgTest.moc"
