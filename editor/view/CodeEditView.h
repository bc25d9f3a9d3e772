#pragma once
// One view of an editor: a widget with its own top row and left column and its two scroll bars,
// which forwards its paint, mouse, wheel and tool-tip events to the editor that draws and edits.
#include <QWidget>

class CodeEdit;
class CodeEditHorizontalScrollBar;
class CodeEditVerticalScrollBar;
class CodeEditViewSplitterHandle;

class CodeEditView : public QWidget
{
    Q_OBJECT

public:
    explicit CodeEditView(QWidget *parent = nullptr);

    void attach(CodeEdit *edit);
    CodeEdit *editor() const { return edit; }
    void setIndex(int i) { viewIndex = i; }
    int index() const { return viewIndex; }
    int topLine() const { return top; }
    int leftColumn() const { return left; }
    int visibleRows() const { return rows; }
    int visibleColumns() const { return columns; }
    CodeEditHorizontalScrollBar *horizontalBar() const { return hBar; }
    CodeEditVerticalScrollBar *verticalBar() const { return vBar; }
    CodeEditViewSplitterHandle *cornerHandle() const { return corner; }

    void updateVerticalRange();
    void updateHorizontalRange();
    void layoutScrollBars();
    void updateGeometry();
    // Repaints the band of one document line when its row is shown.
    void repaintLine(int line);
    // Repaints the rows first to last counted from the top row (INT_MAX: to the bottom), gutter and
    // text, leaving the scroll bars to repaint themselves.
    void repaintRows(int first, int last);
    // Repaints the scroll bars whose picture of the editor changed.
    void refreshScrollBars();
    int textAreaWidth() const;
    int textAreaHeight() const;
    // The style's scroll-bar extent.
    int barExtent() const;

public slots:
    void setTopLine(int line);
    void setLeftColumn(int column);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs the forwarded handling with this view as the editor's current view.
    template <typename Handling> void asCurrent(Handling handling);

    CodeEdit *edit = nullptr;
    CodeEditHorizontalScrollBar *hBar;
    CodeEditVerticalScrollBar *vBar;
    CodeEditViewSplitterHandle *corner;
    int viewIndex = -1;
    int top = 0;
    int left = 0;
    int rows = 0;
    int columns = 0;
};
