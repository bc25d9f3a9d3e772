#pragma once
// The grip in a view's bottom-right corner: dragging it moves the splitter between the views (or
// splits the editor), double-clicking it splits the editor.
#include <QLabel>

class CodeEditViewSplitterHandle : public QLabel
{
    Q_OBJECT

public:
    explicit CodeEditViewSplitterHandle(QWidget *parent = nullptr);
    void setIndex(int i) { handleIndex = i; }
    int index() const { return handleIndex; }

signals:
    void splitterHandleMoved(int globalY, int index);
    void splitWindow();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int handleIndex = -1;
    int pressOffset = 0;
};
