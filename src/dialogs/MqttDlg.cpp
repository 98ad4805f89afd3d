/*
 * Builds a form for the MQTT publishing settings from an SMqttSettings and hands back a copy of
 * that struct with the shown fields read from the widgets. The constructor fills each widget from
 * the given settings and shows a state line. Settings() can be called at any time after that and
 * starts from the stored copy, so fields without a widget keep their values. The enable box
 * governs every other field through UpdateEnabled, which runs once at construction and again on
 * each toggle.
 */
#include "dialogs/MqttDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

#include "mqtt/MqttCredentials.h"

namespace {

constexpr int kMinimumEditWidth = 320;
constexpr int kTextMargins = 8;  // QLineEdit's own, on both sides together

}  // namespace

CMqttDlg::CMqttDlg(const SMqttSettings& settings, const QString& strState, QWidget* pParent)
    : QDialog(pParent), m_settings(settings)
{
    setWindowTitle("MQTT Publishing");
    auto* pLayout = new QVBoxLayout(this);
    m_pEnabled = new QCheckBox("&Publish readings to an MQTT broker", this);
    m_pEnabled->setChecked(settings.bEnabled);
    pLayout->addWidget(m_pEnabled);
    // The note about command-line settings is added only when these settings came from the command
    // line; otherwise the layout has no such row.
    if (settings.bFromCommandLine) {
        auto* pSource = new QLabel(kCommandLineText, this);
        pSource->setObjectName("source");
        pSource->setWordWrap(true);
        pLayout->addWidget(pSource);
    }

    auto* pForm = new QFormLayout;
    // Makes one line edit and sizes it by the style. The placeholder's pixel width plus
    // kTextMargins goes through sizeFromContents, which adds the frame and padding, and the larger
    // of that and kMinimumEditWidth becomes the minimum width.
    const auto line = [this](const QString& strText, const QString& strPlaceholder) {
        auto* pEdit = new QLineEdit(strText, this);
        pEdit->setPlaceholderText(strPlaceholder);
        // Wide enough for its placeholder, which says what an empty field means.
        QStyleOptionFrame option;
        option.initFrom(pEdit);
        const QSize textSize(pEdit->fontMetrics().horizontalAdvance(strPlaceholder) + kTextMargins,
                             pEdit->fontMetrics().height());
        pEdit->setMinimumWidth(std::max(
            kMinimumEditWidth, pEdit->style()
                                   ->sizeFromContents(QStyle::CT_LineEdit, &option, textSize, pEdit)
                                   .width()));
        return pEdit;
    };
    m_pBroker = line(settings.strBroker, "mqtt://host:1883 or mqtts://host:8883");
    // A default-constructed settings object given only this port name, so the prefix and client id
    // placeholders show what Prefix() and ClientId() give for the defaults rather than for the
    // values entered.
    SMqttSettings defaults;
    defaults.strPortName = settings.strPortName;
    m_pPrefix = line(settings.strPrefix, defaults.Prefix());
    m_pClientId = line(settings.strClientId, defaults.ClientId());
    m_pQos = new QComboBox(this);
    m_pQos->addItems({"0 (at most once)", "1 (at least once)"});
    // Any stored QoS other than 1 shows as 0, and Settings returns the list position, so reading
    // back gives 0 or 1.
    m_pQos->setCurrentIndex(settings.nQos == 1 ? 1 : 0);
    m_pIntervalMs = new QSpinBox(this);
    // The range is set before the value because setValue clamps to the range: a stored interval
    // outside it shows as the nearest limit, and comes back that way.
    m_pIntervalMs->setRange(SMqttSettings::kShortestIntervalMs, SMqttSettings::kLongestIntervalMs);
    m_pIntervalMs->setSingleStep(100);
    m_pIntervalMs->setSuffix(" ms");
    m_pIntervalMs->setValue(settings.nIntervalMs);
    m_pEveryPoint = new QCheckBox("Every point as &well, in batches", this);
    m_pEveryPoint->setChecked(settings.bEveryPoint);
    m_pCaFile = line(settings.strCaFile, "the system's certificate authorities");
    m_pCertFile = line(settings.strCertFile, "none");
    m_pKeyFile = line(settings.strKeyFile, "none");
    m_pCredentialsFile = line(settings.strCredentialsFile,
                              QString("none: %1 and %2 if set")
                                  .arg(SMqttCredentials::kUserVariable,
                                       SMqttCredentials::kPasswordVariable));
    m_pCredentialsFile->setToolTip("A file only its owner may read (chmod 600): the user name "
                                   "on its first line, the password on the second.");
    pForm->addRow("&Broker:", m_pBroker);
    pForm->addRow("&Topic prefix:", m_pPrefix);
    pForm->addRow("&Client id:", m_pClientId);
    pForm->addRow("&QoS:", m_pQos);
    pForm->addRow("&Interval:", m_pIntervalMs);
    pForm->addRow("", m_pEveryPoint);
    pForm->addRow("CA &file (mqtts):", m_pCaFile);
    pForm->addRow("Client c&ertificate:", m_pCertFile);
    pForm->addRow("Client &key:", m_pKeyFile);
    pForm->addRow("Cre&dentials file:", m_pCredentialsFile);
    pLayout->addLayout(pForm);

    // An empty state string reads as not publishing.
    auto* pState = new QLabel(strState.isEmpty() ? QString("Not publishing.") : strState, this);
    pState->setObjectName("state");
    pState->setWordWrap(true);
    pLayout->addWidget(pState);

    auto* pButtons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    pLayout->addWidget(pButtons);
    connect(m_pEnabled, &QCheckBox::toggled, this, &CMqttDlg::UpdateEnabled);
    // Applied once here because toggled fires only on a change, so the initial enabling would
    // otherwise not follow the initial check.
    UpdateEnabled();
}

SMqttSettings CMqttDlg::Settings() const
{
    // Starting from the stored copy keeps the fields the dialog has no widget for, such as
    // bFromCommandLine and strPortName.
    SMqttSettings settings = m_settings;
    settings.bEnabled = m_pEnabled->isChecked();
    // Text is trimmed, so a field holding only spaces comes back empty, which is the case its
    // placeholder describes.
    settings.strBroker = m_pBroker->text().trimmed();
    settings.strPrefix = m_pPrefix->text().trimmed();
    settings.strClientId = m_pClientId->text().trimmed();
    settings.nQos = m_pQos->currentIndex();
    settings.nIntervalMs = m_pIntervalMs->value();
    settings.bEveryPoint = m_pEveryPoint->isChecked();
    settings.strCaFile = m_pCaFile->text().trimmed();
    settings.strCertFile = m_pCertFile->text().trimmed();
    settings.strKeyFile = m_pKeyFile->text().trimmed();
    settings.strCredentialsFile = m_pCredentialsFile->text().trimmed();
    return settings;
}

void CMqttDlg::UpdateEnabled()
{
    for (QWidget* pWidget :
         std::initializer_list<QWidget*>{m_pBroker, m_pPrefix, m_pClientId, m_pQos, m_pIntervalMs,
                                         m_pEveryPoint, m_pCaFile, m_pCertFile, m_pKeyFile,
                                         m_pCredentialsFile}) {
        // Disabled fields keep their text, and Settings still reads them, so their values are
        // returned even with bEnabled false.
        pWidget->setEnabled(m_pEnabled->isChecked());
    }
}
