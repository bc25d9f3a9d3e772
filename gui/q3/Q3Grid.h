#pragma once
// The Qt 3 grid: child widgets fall into a grid of a fixed number of columns in the order they
// are made.
#include "Q3Frame.h"

class QGridLayout;

class Q3Grid : public Q3Frame
{
    Q_OBJECT

public:
    Q3Grid(int columns, QWidget *parent = nullptr, const char *name = nullptr);
    void setMargin(int margin);
    void setSpacing(int spacing);
    int columns() const { return columnCount; }

protected:
    void childEvent(QChildEvent *event) override;

private:
    int columnCount;
    int placed = 0;
    QGridLayout *grid;
};
