#pragma once
// The scroll area around the frame buffer picture: Ctrl with the wheel zooms, and a fitted view
// follows the viewport's size.
#include <QScrollArea>

class FrameBufferView;

class FrameBufferScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    FrameBufferScrollArea(QWidget *parent, FrameBufferView *view);
    FrameBufferView *view() const { return picture; }

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FrameBufferView *picture;
};
