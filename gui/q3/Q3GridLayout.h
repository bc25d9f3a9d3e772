#pragma once
// The Qt 3 grid layout: margin and spacing given at construction; the grid grows to the cells used,
// so the row and column counts only say what the caller plans.
#include <QGridLayout>

class Q3GridLayout : public QGridLayout
{
public:
    Q3GridLayout(QWidget *parent, int rows = 1, int columns = 1, int margin = 0, int spacing = -1,
                 const char *name = nullptr)
        : QGridLayout(parent)
    {
        Q_UNUSED(rows);
        Q_UNUSED(columns);
        setContentsMargins(margin, margin, margin, margin);
        setSpacing(spacing);
        if (name)
            setObjectName(QLatin1String(name));
    }
};
