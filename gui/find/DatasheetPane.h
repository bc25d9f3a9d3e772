#pragma once
// The datasheet pane of the outline window: rows about the source's lines in a scroll view that the
// navigation keys scroll and that can follow the editor's line.
#include <gui/q3/Q3ScrollView.h>

#include <QFont>

#include <vector>

class DatasheetPane : public Q3ScrollView
{
public:
    // A drawn row: where it lies in the pane and the source line it is about.
    struct Row {
        int position = 0;
        int line = 0;
    };

    explicit DatasheetPane(QWidget *parent, const char *name = nullptr);

    // Kept in ascending order of line by the code that fills the pane.
    std::vector<Row> &rows() { return rowList; }
    // Scrolls to the row of the line, else to the row before the first one past it.
    void syncToLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::vector<Row> rowList;
    QFont smallFont, tableFont, headingFont;
};
