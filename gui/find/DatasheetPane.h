#pragma once
// The datasheet pane: a scroll view that the navigation keys scroll.
#include <gui/q3/Q3ScrollView.h>

class DatasheetPane : public Q3ScrollView
{
public:
    using Q3ScrollView::Q3ScrollView;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
