#pragma once
// The status-bar picture that announces something newer: hidden until a refresh finds it, and a
// click on it, with any button, acts on it.
#include <QLabel>

class CorvelUpdateIcon : public QLabel
{
    Q_OBJECT

public:
    explicit CorvelUpdateIcon(QWidget *parent);

public slots:
    // Finds out again whether there is something newer, and shows or hides the picture.
    virtual void refresh() = 0;

protected:
    // What a click does.
    virtual void activate() = 0;
    void mousePressEvent(QMouseEvent *event) override;
};
