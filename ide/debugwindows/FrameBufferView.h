#pragma once
// The picture of the frame buffer window: one pixmap scaled by a zoom factor or fitted to the
// scroll area's viewport, with an optional pixel grid, or a message badge while there is none.
#include <QPixmap>
#include <QWidget>

class FrameBufferView : public QWidget
{
    Q_OBJECT

public:
    explicit FrameBufferView(QWidget *parent);

    // Changes inside a batch refit the view once, at the outermost end, when one of them asks.
    void beginUpdate(bool refit);
    void endUpdate();
    // Takes its fixed size for the viewport size.
    void fitTo(const QSize &viewport);
    void setPixmap(const QPixmap &picture);
    void showMessage(const QString &text);
    // The factor stays positive: a factor of 0 or less resets the zoom.
    void setScale(double factor);
    void zoomIn(int steps);
    void zoomOut(int steps);
    void resetScale() { setScale(1.0); }
    void setKeepAspectRatio(bool on);
    void setZoomToFit(bool on);
    void setShowGrid(bool on);
    // The picture's pixel under a global point, with its rectangle on screen.
    QPoint pixelAt(const QPoint &globalPoint, QRect &rect) const;

    const QPixmap &pixmap() const { return picture; }
    QString message() const { return messageText; }
    double scale() const { return factor; }
    bool keepAspectRatio() const { return keepAspect; }
    bool zoomToFit() const { return fit; }
    bool showGrid() const { return grid; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize viewportSize() const;

    QPixmap picture;
    QString messageText;
    double factor = 1.0;
    bool keepAspect = false;
    bool fit = false;
    bool grid = false;
    int updateDepth = 0;
    bool refitPending = false;
};
