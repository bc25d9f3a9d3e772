#pragma once
// A scroll bar of an editor view that paints the editor's background colour behind itself.
#include <QScrollBar>

class CodeEdit;

class CodeEditScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    CodeEditScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}
    void setEditor(CodeEdit *edit) { editor = edit; }

protected:
    void paintEvent(QPaintEvent *event) override;

    CodeEdit *editor = nullptr;
};

class CodeEditHorizontalScrollBar : public CodeEditScrollBar
{
    Q_OBJECT

public:
    explicit CodeEditHorizontalScrollBar(QWidget *parent) : CodeEditScrollBar(Qt::Horizontal, parent) {}
};

// The vertical bar also marks the caret, breakpoints, bookmarks, errors and warnings along its groove.
class CodeEditVerticalScrollBar : public CodeEditScrollBar
{
    Q_OBJECT

public:
    explicit CodeEditVerticalScrollBar(QWidget *parent) : CodeEditScrollBar(Qt::Vertical, parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
