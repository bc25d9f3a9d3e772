#pragma once
// The vertical splitter that holds an editor's views; a drag of the first view's grip moves its
// handle, or asks the editor to split when there is nothing to move yet.
#include <QSplitter>

class CodeEditViewSplitterHandle;

class CodeEditViewSplitter : public QSplitter
{
    Q_OBJECT

public:
    CodeEditViewSplitter(CodeEditViewSplitterHandle *grip, QWidget *parent = nullptr);

signals:
    void splitWindow();

public slots:
    void splitterHandleMoved(int globalY, int index);
};
