#pragma once
// The Qt 3 drag object that carries plain text.
#include "Q3DragObject.h"

class Q3TextDrag : public Q3DragObject
{
    Q_OBJECT

public:
    explicit Q3TextDrag(const QString &text, QWidget *dragSource = nullptr, const char *name = nullptr);
};
