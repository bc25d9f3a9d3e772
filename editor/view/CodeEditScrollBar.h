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
    void setEditor(CodeEdit *edit)
    {
        editor = edit;
        setOpaque();
    }
    // Repaints the bar when what it shows of the editor changed since it was painted; its own
    // value, range and hovering repaint it by themselves.
    void refresh();

protected:
    // What the bar draws from the editor besides the slider.
    struct Picture {
        QRgb background = 0;
        int lines = -1;
        int rows = -1;
        int marks = -1;
        int switches = -1;
        int caretRow = -1;
        QVector<qint32> collapsed;
        bool operator==(const Picture &o) const
        {
            return background == o.background && lines == o.lines && rows == o.rows && marks == o.marks &&
                   switches == o.switches && caretRow == o.caretRow && collapsed == o.collapsed;
        }
    };
    virtual Picture picture() const;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    CodeEdit *editor = nullptr;

private:
    // With an editor the bar fills itself with its background, so the view behind it need not be
    // painted too; styles clear the attribute when they polish the bar.
    void setOpaque() { setAttribute(Qt::WA_OpaquePaintEvent, editor != nullptr); }

    Picture painted;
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
    Picture picture() const override;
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
