#pragma once
// The clipboard ring's scroll view: a plain box frame is drawn in the palette's Mid colour, so the
// ring's border matches the other docked lists.
#include <gui/q3/Q3ScrollView.h>

class ClipboardScrollView : public Q3ScrollView
{
public:
    explicit ClipboardScrollView(QWidget *parent);

    virtual void drawFrame(QPainter *painter);

protected:
    bool event(QEvent *event) override;
};
