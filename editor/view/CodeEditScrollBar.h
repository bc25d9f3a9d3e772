#pragma once
// A scroll bar of an editor view that paints the editor's background colour behind itself.
#include <gui/bars/CorvelScrollBar.h>

#include <QImage>
#include <QVector>

class CodeEdit;

class CodeEditScrollBar : public CorvelScrollBar
{
    Q_OBJECT

public:
    CodeEditScrollBar(Qt::Orientation orientation, QWidget *parent) : CorvelScrollBar(orientation, parent, nullptr) {}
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

private:
    // The marks of every line, drawn by a walk over the whole document; kept until the line count,
    // the folds, the marks (the editor counts their changes) or the groove change, so that
    // scrolling and typing do not walk the document again.
    QImage overlay;
    struct Key {
        int lines = -1;
        int marks = -1;
        int switches = -1;
        QSize groove;
        QVector<qint32> collapsed;
        bool operator==(const Key &o) const
        {
            return lines == o.lines && marks == o.marks && switches == o.switches &&
                   groove == o.groove && collapsed == o.collapsed;
        }
    } overlayKey;
    bool overlayEmpty = true;
};
