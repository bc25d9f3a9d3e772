#pragma once
// The Qt 3 frame: a QFrame with the Qt 3 constructor (parent, name, window flags) whose painting
// goes through the overridable drawFrame and drawContents.
#include <QFrame>
#include <QPainter>

class Q3Frame : public QFrame
{
    Q_OBJECT

public:
    explicit Q3Frame(QWidget *parent = nullptr, const char *name = nullptr, Qt::WindowFlags f = {})
        : QFrame(parent, f)
    {
        if (name)
            setObjectName(QLatin1String(name));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawFrame(&p);
        drawContents(&p);
    }
    virtual void drawFrame(QPainter *p) { QFrame::drawFrame(p); }
    virtual void drawContents(QPainter *) {}
};
