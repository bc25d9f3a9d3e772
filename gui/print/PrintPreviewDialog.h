/*
 * Declares a dialog that holds one page index and drives a preview widget and a printable from it.
 * The navigation slots all lead to setPageNumber, and the accessors expose the child widgets.
 */
#pragma once
// The print preview: the pages of a printable one at a time, with First, Previous, Next and Last.
#include "PrintContext.h"

#include <gui/dialogs/CorvelDialog.h>

#include <QPainter>

class PreviewWidget;
class QLabel;
class QPushButton;
class QToolButton;

class PrintPreviewDialog : public CorvelDialog
{
    Q_OBJECT
public:
    PrintPreviewDialog(PrintInterface *printable, QWidget *parent);

    // -1 before the first page is shown.
    int currentPage() const { return current; }
    PreviewWidget *previewWidget() const { return preview; }
    QToolButton *firstButton() const { return first; }
    QToolButton *previousButton() const { return previous; }
    QToolButton *nextButton() const { return next; }
    QToolButton *lastButton() const { return last; }
    QPushButton *closeButton() const { return close; }
    QLabel *pageLabel() const { return label; }

public slots:
    // Takes a zero-based index; values past either end are brought to the nearest page.
    void setPageNumber(int index);
    void firstPage();
    void lastPage();
    void nextPage();
    void previousPage();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int pageCount() const;
    void updateControls();

    PrintContext printContext;
    // The context holds this painter's address, so it has to live as long as the preview widget
    // can paint.
    QPainter painter;
    PreviewWidget *preview;
    QToolButton *first;
    QToolButton *previous;
    QToolButton *next;
    QToolButton *last;
    QPushButton *close;
    QLabel *label;
    int current = -1;
};
