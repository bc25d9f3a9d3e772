/*
 * Keeps one view's scroll position and its size in rows and columns, and passes painting and input
 * on to the editor. Scrolling goes through setTopLine and setLeftColumn, which clamp and store the
 * value, set the bar and ask for a repaint; the bar's valueChanged leads back into the same slots,
 * where the test for an equal value ends the loop. A resize works out rows and columns first,
 * because the bars' ranges depend on them. During most forwarded events the view is the editor's
 * current one and the former view is put back afterwards, whereas a mouse press leaves it current.
 */
#include "CodeEditView.h"
#include "CodeEditScrollBar.h"
#include "CodeEditViewSplitterHandle.h"

#include <widget/CodeEdit.h>

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

CodeEditView::CodeEditView(QWidget *parent)
    : QWidget(parent), hBar(new CodeEditHorizontalScrollBar(this)), vBar(new CodeEditVerticalScrollBar(this)),
      corner(new CodeEditViewSplitterHandle(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    const int extent = barExtent();
    for (QWidget *child : {static_cast<QWidget *>(hBar), static_cast<QWidget *>(vBar), static_cast<QWidget *>(corner)})
        child->setCursor(Qt::ArrowCursor);
    vBar->setFixedWidth(extent);
    vBar->setMinimum(0);
    hBar->setFixedHeight(extent);
    hBar->setMinimum(0);
    hBar->setPageStep(50);
    corner->setFixedSize(extent, extent);
    connect(vBar, &QScrollBar::valueChanged, this, &CodeEditView::setTopLine);
    connect(hBar, &QScrollBar::valueChanged, this, &CodeEditView::setLeftColumn);
}

int CodeEditView::barExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void CodeEditView::attach(CodeEdit *e)
{
    edit = e;
    hBar->setEditor(e);
    vBar->setEditor(e);
}

void CodeEditView::setTopLine(int line)
{
    const int count = edit ? edit->displayRowCount(qMax(viewIndex, 0)) : 0;
    if (line >= count)
        line = count - 1;
    if (line < 1)
        line = 0;
    if (line == top)
        return;
    top = line;
    vBar->setValue(line);
    update();
}

void CodeEditView::setLeftColumn(int column)
{
    column = qMax(column, 0);
    if (column == left)
        return;
    left = column;
    // The range is widened before the value is set, since the bar would clamp a column beyond its
    // maximum and send the smaller one back here.
    updateHorizontalRange();
    hBar->setValue(column);
    update();
}

void CodeEditView::updateVerticalRange()
{
    if (!edit)
        return;
    const int maximum = qMax(0, edit->displayRowCount(qMax(viewIndex, 0)) - rows);
    if (vBar->maximum() == maximum)
        return;
    // Lowering the maximum can change the bar's value, and the signal for that would scroll the
    // view; with signals blocked the top row stays.
    const bool blocked = vBar->blockSignals(true);
    vBar->setMaximum(maximum);
    vBar->blockSignals(blocked);
}

void CodeEditView::updateHorizontalRange()
{
    if (!edit)
        return;
    // If the widest line and the margin make 130 and 80 columns fit, the maximum is 50. A view
    // already scrolled to column 70 keeps 70, so that it is not pulled back.
    int maximum = edit->lines.widestLine() + CodeEdit::rightScrollMargin() - columns;
    maximum = qMax(maximum, left);
    if (edit->virtualSpace)
        maximum = qMax(maximum, edit->caretColumn - columns);
    if (edit->minimumScrollWidth != 0)
        maximum = qMax(maximum, edit->minimumScrollWidth - columns);
    if (hBar->maximum() == maximum)
        return;
    const bool blocked = hBar->blockSignals(true);
    hBar->setMaximum(maximum);
    hBar->blockSignals(blocked);
}

void CodeEditView::layoutScrollBars()
{
    const bool showH = edit && edit->showHorizontalBar, showV = edit && edit->showVerticalBar;
    const int extent = barExtent();
    if (showH) {
        // When both bars are shown each stops one extent short, which leaves the corner square
        // free for the grip.
        hBar->setGeometry(0, height() - extent, width() - (showV ? extent : 0), extent);
        updateHorizontalRange();
    }
    if (showV) {
        vBar->setGeometry(width() - extent, 0, extent, height() - (showH ? extent : 0));
        vBar->setPageStep(qMax(rows, 1));
        updateVerticalRange();
    }
    corner->move(width() - extent, height() - extent);
    corner->setVisible(showH && showV);
    hBar->setVisible(showH);
    vBar->setVisible(showV);
}

void CodeEditView::updateGeometry()
{
    if (!edit) {
        rows = columns = 0;
        return;
    }
    // The division drops a row cut off at the bottom, and the lower bound of 1 keeps a line height
    // of 0 from dividing by zero.
    rows = qMax(textAreaHeight(), 0) / qMax(edit->lineHeight, 1);
    columns = int(qMax(textAreaWidth(), 0) / qMax(edit->averageCharWidth, 1.0));
    layoutScrollBars();
}

void CodeEditView::repaintLine(int line)
{
    if (!edit)
        return;
    const int row = edit->rowOfLine(line, qMax(viewIndex, 0)) - top;
    if (row >= 0 && row < rows)
        repaintRows(row, row);
}

void CodeEditView::repaintRows(int first, int last)
{
    if (!edit || last < first || last < 0)
        return;
    const int height = textAreaHeight(), lineHeight = qMax(edit->lineHeight, 1);
    const int y = qMax(first, 0) * lineHeight;
    // A last row past the whole rows reaches to the bottom, partial row included: with height 205
    // and line height 20, last 10 gives 205 and last 9 gives 200. INT_MAX takes the first branch,
    // so the addition cannot overflow.
    const int bottom = last >= height / lineHeight ? height : (last + 1) * lineHeight;
    if (y < bottom)
        update(0, y, width() - (edit->showVerticalBar ? barExtent() : 0), bottom - y);
}

void CodeEditView::refreshScrollBars()
{
    hBar->refresh();
    vBar->refresh();
}

int CodeEditView::textAreaWidth() const
{
    const bool showV = edit && edit->showVerticalBar;
    return width() - (edit ? edit->leftMargin() : 0) - (showV ? barExtent() : 0);
}

int CodeEditView::textAreaHeight() const
{
    const bool showH = edit && edit->showHorizontalBar;
    return height() - (showH ? barExtent() : 0);
}

// The editor is used here without a test, so callers check it first. The handling runs before the
// return, which lets the lambdas capture by reference.
template <typename Handling> void CodeEditView::asCurrent(Handling handling)
{
    CodeEditView *previous = edit->setCurrentView(this);
    handling();
    edit->setCurrentView(previous);
}

bool CodeEditView::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && edit) {
        asCurrent([&] { edit->viewToolTip(static_cast<QHelpEvent *>(e), this); });
        return true;
    }
    return QWidget::event(e);
}

void CodeEditView::paintEvent(QPaintEvent *e)
{
    if (!edit)
        return;
    // Read before asCurrent, which makes this view the current one for the whole of the painting.
    const bool active = edit->currentView() == this;
    asCurrent([&] {
        QPainter painter(this);
        edit->paintLines(painter, e->rect(), rect(), viewIndex, active, left, top, rows);
    });
    // Whatever changed the rows may have changed what the bars show; they paint over the view and
    // are not repainted with it.
    refreshScrollBars();
}

void CodeEditView::wheelEvent(QWheelEvent *e)
{
    if (edit)
        asCurrent([&] { edit->viewWheelEvent(e); });
}

void CodeEditView::mousePressEvent(QMouseEvent *e)
{
    // The clicked view stays current, unlike with the other events; ignoring the event lets Qt
    // pass it on to the parent widget.
    if (edit)
        edit->setCurrentView(this);
    e->ignore();
}

void CodeEditView::mouseDoubleClickEvent(QMouseEvent *e)
{
    mousePressEvent(e);
}

void CodeEditView::mouseMoveEvent(QMouseEvent *e)
{
    if (edit)
        asCurrent([&] { edit->mouseMoved(e, this); });
}

void CodeEditView::focusInEvent(QFocusEvent *e)
{
    QWidget::focusInEvent(e);
    // Typing is handled by the editor, so focus that lands on the view is handed on.
    if (edit)
        edit->setFocus(Qt::OtherFocusReason);
}

void CodeEditView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    updateGeometry();
}
