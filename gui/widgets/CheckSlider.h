#pragma once
// A tool button with a small on/off switch picture next to its text, and a third, amber state.
// Its owner sets the state on clicked().
#include <QToolButton>

class CheckSlider : public QToolButton
{
    Q_OBJECT
public:
    enum { Off = 0, On = 1, Third = 2 };

    CheckSlider(QWidget *parent, const char *name);
    CheckSlider(const QString &text, QWidget *parent, const char *name);

    void setOn(bool on);
    void setState(int state);
    bool isOn() const { return current != Off; }
    int state() const { return current; }
    QSize sizeHint() const override;
    // Where the switch picture was drawn last.
    QRect switchRect() const { return pictureRect; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int current = Off;
    QRect pictureRect;
};
