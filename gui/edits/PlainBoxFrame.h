#pragma once
// The frame of the small line-edit boxes: a plain Box frame is drawn in the palette's Mid colour.
#include <gui/q3/Q3Frame.h>

class PlainBoxFrame : public Q3Frame
{
    Q_OBJECT
public:
    PlainBoxFrame(QWidget *parent, const char *name);

protected:
    void drawFrame(QPainter *p) override;
};
