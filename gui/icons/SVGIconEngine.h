#pragma once
// Icons from SVG text, rendered at whatever size is asked (22 pixels as 16), cached per engine, size,
// mode and state, and passed through the style's icon generation; a "<style/>" in the text takes the
// theme's icon style sheet. A text that cannot be read paints nothing.
#include <QIconEngine>

class SVGIconEngine : public QIconEngine
{
public:
    // With copy, the engine keeps a private copy of the text; otherwise the text must outlive it.
    SVGIconEngine(const char *svgText, bool copy);
    ~SVGIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

    // The document scaled to fit the size with its aspect kept; null for a document without a size.
    void renderPixmap(QPixmap &out, const QSize &size) const;
    int serialNumber() const { return serial; }
    const char *svgText() const { return text; }
    bool ownsText() const { return owns; }

private:
    SVGIconEngine(const SVGIconEngine &source);

    const char *text;
    bool owns;
    int serial;
};

QIcon makeSvgIcon(const char *svgText, bool copy);
