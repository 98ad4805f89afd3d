/*
 * Builds one sunken label per EPane and lets callers set and read each label's text and tooltip by
 * enum. A setter leaves the label untouched when the value is unchanged.
 */
#include "shell/FrameStatusBar.h"

#include <QLabel>

#include "resources/Resource.h"

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int pane = Connection; pane < PaneCount; ++pane) {
        auto* pLabel = new QLabel(this);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        // With stretch 1 the connection pane takes the free width. addPermanentWidget keeps the
        // other panes at the right, where temporary messages do not cover them.
        if (pane == Connection) {
            addWidget(pLabel, 1);
        } else {
            pLabel->setMinimumWidth(kNarrowPaneWidth);
            pLabel->setAlignment(Qt::AlignCenter);
            addPermanentWidget(pLabel);
        }
        m_panes[pane] = pLabel;
    }
    // Until the first refresh of the panes the program is simply idle.
    m_panes[Connection]->setText(Resource::kIdleText);
    // These two panes start hidden; SetPaneText shows each one on its first non-empty text.
    m_panes[Mqtt]->hide();
    m_panes[Remote]->hide();
}

void CFrameStatusBar::SetPaneText(EPane pane, const QString& text)
{
    // Setting an unchanged text would still relayout the bar ten times a second.
    if (m_panes[pane]->text() != text) {
        m_panes[pane]->setText(text);
        // Only the MQTT and remote panes hide when their text is empty; the other panes stay
        // visible when blank.
        if (pane == Mqtt || pane == Remote) {
            m_panes[pane]->setVisible(!text.isEmpty());
        }
    }
}

void CFrameStatusBar::SetPaneToolTip(EPane pane, const QString& text)
{
    if (m_panes[pane]->toolTip() != text) {
        m_panes[pane]->setToolTip(text);
    }
}

QString CFrameStatusBar::PaneToolTip(EPane pane) const
{
    return m_panes[pane]->toolTip();
}

QString CFrameStatusBar::PaneText(EPane pane) const
{
    return m_panes[pane]->text();
}

QString CFrameStatusBar::ConnectedText(uint32_t nElapsedSeconds)
{
    constexpr uint32_t kSecondsPerMinute = 60;
    constexpr uint32_t kSecondsPerHour = 3600;
    constexpr uint32_t kHoursPerDay = 24;
    // Example: 90061 seconds gives 90061/3600 = 25, and 25 % 24 = 1 hour; 90061 % 3600 = 61, and
    // 61 / 60 = 1 minute; 90061 % 60 = 1 second. The result is 01:01:01.
    return QString::asprintf(
        Resource::kConnectedFormat, nElapsedSeconds / kSecondsPerHour % kHoursPerDay,
        nElapsedSeconds % kSecondsPerHour / kSecondsPerMinute, nElapsedSeconds % kSecondsPerMinute);
}
