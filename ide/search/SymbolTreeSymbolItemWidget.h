#pragma once
// What a document symbol's row shows: its name and, dimmed, its detail (a function's
// signature), elided to the row's width.
#include <QWidget>

class SymbolTreeSymbolItem;

class SymbolTreeSymbolItemWidget : public QWidget
{
    Q_OBJECT

public:
    SymbolTreeSymbolItemWidget(SymbolTreeSymbolItem *row, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SymbolTreeSymbolItem *row;
};
