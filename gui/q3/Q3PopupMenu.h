#pragma once
// The Qt 3 popup menu: a QMenu with the Qt 3 constructor.
#include <QMenu>

class Q3PopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit Q3PopupMenu(QWidget *parent = nullptr, const char *name = nullptr) : QMenu(parent)
    {
        if (name)
            setObjectName(QLatin1String(name));
    }
};
