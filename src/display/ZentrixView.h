#pragma once

#include <QWidget>

class CArchive;
class CDetectorChannel;

// One pane of the view area: it shows one channel in one display mode. For now it only names
// what it shows; it carries the state that the pane grid copies on a split and that the
// layout file stores.
class CZentrixView : public QWidget {
    Q_OBJECT

public:
    // The numbers are stored in layout files: keep them.
    enum EDisplayMode {
        RealTime = 0,
        Statistics = 1,
        Graphic = 2,
        Histogram = 3,
        Histogram3D = 4,
        Ratio1Over2 = 5,
        Ratio2Over1 = 6,
    };
    Q_ENUM(EDisplayMode)

    explicit CZentrixView(QWidget* pParent = nullptr);

    // The pane factory of the pane grid: a new view showing what `pSource` shows.
    static QWidget* CreatePane(QWidget* pSource);

    // "Channel 1" / "Channel 2".
    void OnChannel1();
    void OnChannel2();

    // Its pair of the layout file: display mode, then channel number. Loading takes the mode
    // as it is, without checking it against the channel's kind; a channel number other than
    // 1 or 2 leaves the channel.
    void Serialize(CArchive& ar);

    int m_nMode = RealTime;  // an EDisplayMode, or whatever a layout file held
    CDetectorChannel* m_pChannel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
