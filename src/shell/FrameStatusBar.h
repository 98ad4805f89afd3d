#pragma once

#include <QStatusBar>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;

// The panes of the main window's status bar, from the left: the connection (stretching over
// the free width), the channel-1 and channel-2 trigger panes, the recording pane and, shown
// only while they have something to say, the MQTT pane (while the program publishes) and the
// remote pane (while the remote interface listens).
class CFrameStatusBar final : public QStatusBar {
    Q_OBJECT

public:
    enum EPane { Connection = 0, Trigger1, Trigger2, Recording, Mqtt, Remote, PaneCount };
    static constexpr int kNarrowPaneWidth = 40;

    explicit CFrameStatusBar(QWidget* parent = nullptr);

    void SetPaneText(EPane pane, const QString& text);
    QString PaneText(EPane pane) const;
    void SetPaneToolTip(EPane pane, const QString& text);
    QString PaneToolTip(EPane pane) const;

    // "Connected : HH:MM:SS"; the hours are those within the day, so 25 hours show as 01.
    static QString ConnectedText(uint32_t nElapsedSeconds);

private:
    std::array<QLabel*, PaneCount> m_panes{};
};
