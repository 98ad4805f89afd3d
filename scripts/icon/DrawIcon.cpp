// Draws the program's icon, a laser beam striking a detector head, into a PNG of the size
// given. Run by draw-icon.sh; the result is kept in src/resources, so the build needs none
// of this.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <cstdlib>

namespace {

// Everything is laid out on a 128 x 128 grid and scaled to the size asked for.
constexpr double kGrid = 128.0;
const QPointF kHeadCentre(72.0, 72.0);
const QPointF kBeamStart(17.0, 17.0);

void DrawTile(QPainter& painter)
{
    QLinearGradient tile(0, 6, 0, 122);
    tile.setColorAt(0, QColor("#2d5a86"));
    tile.setColorAt(1, QColor("#0f2136"));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(6, 6, 116, 116), 22, 22);
    painter.fillPath(outline, tile);
}

void DrawHead(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    // Shadow, metal housing, dark ring, black absorber with a soft sheen.
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawEllipse(kHeadCentre + QPointF(2.5, 3.5), 39, 39);
    QLinearGradient housing(kHeadCentre - QPointF(38, 38), kHeadCentre + QPointF(38, 38));
    housing.setColorAt(0, QColor("#f4f6f8"));
    housing.setColorAt(1, QColor("#6f7983"));
    painter.setBrush(housing);
    painter.drawEllipse(kHeadCentre, 38, 38);
    painter.setBrush(QColor("#2f363c"));
    painter.drawEllipse(kHeadCentre, 29, 29);
    QRadialGradient absorber(kHeadCentre - QPointF(8, 9), 34);
    absorber.setColorAt(0, QColor("#4c4c4c"));
    absorber.setColorAt(1, QColor("#050505"));
    painter.setBrush(absorber);
    painter.drawEllipse(kHeadCentre, 26, 26);
}

void DrawBeam(QPainter& painter)
{
    const struct {
        QColor colour;
        double width;
    } kLayers[] = {
        {QColor(255, 60, 40, 70), 15},  // glow
        {QColor(255, 60, 40, 110), 9},
        {QColor("#ff2a1a"), 5},    // beam
        {QColor("#ffd8d2"), 1.6},  // hot core
    };
    for (const auto& layer : kLayers) {
        painter.setPen(QPen(layer.colour, layer.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(kBeamStart, kHeadCentre);
    }
    QRadialGradient spot(kHeadCentre, 15);
    spot.setColorAt(0, Qt::white);
    spot.setColorAt(0.3, QColor("#ff6a55"));
    spot.setColorAt(1, QColor(255, 42, 26, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spot);
    painter.drawEllipse(kHeadCentre, 15, 15);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const int nSize = std::atoi(argv[1]);
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(nSize / kGrid, nSize / kGrid);
    DrawTile(painter);
    DrawHead(painter);
    DrawBeam(painter);
    painter.end();
    return image.save(argv[2]) ? 0 : 1;
}
