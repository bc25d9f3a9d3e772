#pragma once
// The view of a window group's member buttons: as wide as the buttons when there is room, and as
// narrow as the group when there is not, showing the buttons that fit without squeezing them.
#include <QScrollArea>

class WindowGroupStripView : public QScrollArea
{
public:
    explicit WindowGroupStripView(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
