/*
 * A QPainter opened on the recorder draws through its own engine, which drops every drawing call
 * except text and keeps each text item with its point. Texts returns them in drawing order, and
 * TextsBelow and Contains query them. metric reports the given size at 96 dots per inch with a
 * pixel ratio of 1, so the device's sizes do not depend on the machine's screen.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>

#include <algorithm>
#include <vector>

// A paint device that draws nothing and keeps every text drawn on it, with its baseline
// position, so a test reads what a panel wrote where.
class CTextRecorder final : public QPaintDevice {
public:
    struct SText {
        QString text;
        QPointF baseline;
    };

    CTextRecorder(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {}
    ~CTextRecorder() override = default;

    // The engine is mutable so this const method can hand it out. Every painter on this device
    // draws into that one engine, so texts from several paints add up.
    QPaintEngine* paintEngine() const override { return &m_engine; }

    const std::vector<SText>& Texts() const { return m_engine.m_texts; }
    // The texts whose baseline lies below y, from left to right.
    QStringList TextsBelow(qreal y) const
    {
        std::vector<SText> below;
        // Strictly greater: a baseline exactly at y is left out. A larger y lies lower, so this
        // keeps the texts drawn below the line.
        std::copy_if(Texts().begin(), Texts().end(), std::back_inserter(below),
                     [y](const SText& t) { return t.baseline.y() > y; });
        // std::sort is not stable, so texts sharing an x come back in no set order.
        std::sort(below.begin(), below.end(),
                  [](const SText& a, const SText& b) { return a.baseline.x() < b.baseline.x(); });
        QStringList texts;
        for (const SText& t : below) {
            texts << t.text;
        }
        return texts;
    }
    // Matches on the start of each text only, so a prefix "12" also finds "12.5".
    bool Contains(const QString& prefix) const
    {
        return std::any_of(Texts().begin(), Texts().end(),
                           [&](const SText& t) { return t.text.startsWith(prefix); });
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int kDotsPerInch = 96;
        switch (metric) {
            case PdmWidth:
                return m_nWidth;
            case PdmHeight:
                return m_nHeight;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDotsPerInch;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    class CEngine final : public QPaintEngine {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            // Only the text and the point handed to the engine are kept; font and painter state
            // are not recorded, as updateState does nothing.
            m_texts.push_back({item.text(), p});
        }
        Type type() const override { return User; }

        std::vector<SText> m_texts;
    };

    int m_nWidth;
    int m_nHeight;
    mutable CEngine m_engine;
};
