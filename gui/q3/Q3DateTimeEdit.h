#pragma once
// The Qt 3 date-time editor: the Qt 3 constructor (parent, name) over the Qt 5 editor.
#include <QDateTimeEdit>

class Q3DateTimeEdit : public QDateTimeEdit
{
public:
    explicit Q3DateTimeEdit(QWidget *parent = nullptr, const char *name = nullptr) : QDateTimeEdit(parent)
    {
        if (name)
            setObjectName(QLatin1String(name));
    }
};
