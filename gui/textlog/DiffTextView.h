#pragma once
// One side of a difference view: a text log that keeps the current difference drawn as selected
// in a light grey whether or not it has the focus, and whose menu steps through the differences.
#include "TextLogWidget.h"

class DiffDisplayWidget;

class DiffTextView : public TextLogWidget
{
    Q_OBJECT
public:
    // `keepChangeSlot` is the owner's slot behind "&Keep Change", "middle" for the middle view.
    DiffTextView(DiffDisplayWidget *owner, const char *keepChangeSlot);

    QColor selectionColor() const override { return fixedSelectionColor; }
    bool showsSelection() const override { return true; }

    int lineNumberWidth = 4;
    DiffDisplayWidget *diffWidget;
    const char *keepChangeSlot;
    QColor fixedSelectionColor = QColor(224, 224, 224);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

// Appends the row "% *d " (the view's line-number width, the number), the text and a line feed.
void printNumberedLine(DiffTextView *view, int number, const QString &text);
