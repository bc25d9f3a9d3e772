#pragma once
// A plain label that goes away when clicked, as the hints of the editor's suggestion pop-up.
#include <QLabel>

class MessageLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *) override { setVisible(false); }
};
