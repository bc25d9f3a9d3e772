#pragma once
// The Qt 3 frame: a QFrame with the Qt 3 constructor (parent, name, window flags).
#include <QFrame>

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
};
