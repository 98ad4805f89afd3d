#pragma once

#include <QObject>
#include <QString>

class CZentrixView;

// "--plot FILE --plot-picture PNG": once the pane has drawn its first picture of the file, the
// pane is saved as a PNG image and the program ends, with status 0 when the file was read, holds
// a point and the image was written, 1 otherwise (the reason on standard error).
class CPlotPicture final : public QObject {
    Q_OBJECT

public:
    CPlotPicture(CZentrixView& pane, const QString& strImagePath);

private:
    void Save();

    CZentrixView& m_pane;
    QString m_strImagePath;
};
