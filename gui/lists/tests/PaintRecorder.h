/*
 * Turns QPainter calls into data a test can compare: the device hands painters its engine, and the
 * engine appends to the device's two public lists in drawing order. Pixmaps and polygons are
 * dropped. A private image answers size and resolution queries and is never drawn on. Nothing
 * clears the lists, so successive painters on one recorder add up.
 */
#pragma once
// A paint device that keeps what is drawn on it instead of pixels: every text with the pen it was
// drawn in, and every filled rectangle with its brush colour, in device coordinates. Painters
// measure text on it as on an image of the same size.
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <memory>
#include <vector>

class PaintRecorder : public QPaintDevice
{
public:
    struct Text {
        QString text;
        QColor pen;
    };
    struct Fill {
        QRect rect;
        QColor brush;
    };

    explicit PaintRecorder(const QSize &size) : image(size, QImage::Format_ARGB32), engine(new Engine(this)) {}

    QPaintEngine *paintEngine() const override { return engine.get(); }

    std::vector<Text> texts;
    std::vector<Fill> fills;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return image.width();
        case PdmHeight: return image.height();
        case PdmWidthMM: return image.widthMM();
        case PdmHeightMM: return image.heightMM();
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX: return image.logicalDpiX();
        case PdmDpiY: return image.logicalDpiY();
        case PdmPhysicalDpiX: return image.physicalDpiX();
        case PdmPhysicalDpiY: return image.physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // The same ratio of 1 in Qt's fixed-point form; the two answers have to agree.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating drawing the engine says it can't do,
        // so calls arrive in their original form.
        explicit Engine(PaintRecorder *device) : QPaintEngine(AllFeatures), recorder(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            // Pen, brush and transform are read from the painter at the moment of drawing, which
            // is why updateState() can stay empty.
            recorder->texts.push_back({item.text(), painter()->pen().color()});
        }
        void drawRects(const QRectF *rects, int count) override
        {
            // An outline without a brush fills nothing and isn't recorded.
            if (painter()->brush().style() == Qt::NoBrush)
                return;
            // A rectangle at (0, 0) sized 10 by 5, drawn after translate(20, 30), is stored at
            // (20, 30) with the same size.
            for (int i = 0; i < count; ++i)
                recorder->fills.push_back(
                    {painter()->transform().mapRect(rects[i]).toRect(), painter()->brush().color()});
        }
        void drawRects(const QRect *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                const QRectF r(rects[i]);
                drawRects(&r, 1);
            }
        }

    private:
        // Not owned. The recorder owns the engine, so this pointer stays valid for the engine's
        // whole life.
        PaintRecorder *recorder;
    };

    QImage image;
    std::unique_ptr<Engine> engine;
};
