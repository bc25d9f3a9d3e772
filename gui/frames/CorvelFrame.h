#pragma once
// The toolkit's frame: a one-pixel box or a horizontal rule in its own colour, and a small widget
// kept pinned to its bottom-right corner.
#include <gui/q3/Q3Frame.h>

#include <QPointer>

class QSizeGrip;

class CorvelFrame : public Q3Frame
{
public:
    CorvelFrame(QWidget *parent, const char *name, Qt::WindowFlags flags = {});

    QColor frameColor() const { return colour; }
    // An invalid colour brings back the palette's Mid colour.
    void setFrameColor(const QColor &color);
    void setCornerWidget(QWidget *widget) { corner = widget; }
    QWidget *cornerWidget() const { return corner; }
    // A size grip as the corner widget; a second call keeps the first grip.
    void addSizeGrip();
    QSizeGrip *sizeGrip() const { return grip; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void drawFrame(QPainter *p) override;

private:
    QColor colour;
    QPointer<QWidget> corner;
    QSizeGrip *grip = nullptr;
};
