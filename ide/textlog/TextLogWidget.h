#pragma once
// The line-oriented output view that build logs, consoles and terminals derive from: its lines as
// appended, the colours its text is drawn in (following the current colour scheme), and the links
// in its text, drawn as links and opened by Ctrl+click while link highlighting is on.
#include "TextLogWidgetLine.h"

#include <QColor>
#include <QWidget>

class TextLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextLogWidget(QWidget *parent = nullptr);

    // Indexes 0 to 7 are black, red, green, yellow, blue, magenta, cyan and white (bright or not),
    // 8 the default foreground and 9 the default background; larger indexes read as 0.
    virtual QColor terminalColor(int index, bool bright) const;
    // The background of selected text; an invalid colour asks for inverse video.
    virtual QColor selectionColor() const;

    int lineCount() const { return lines.size(); }
    // Null outside the lines.
    TextLogWidgetLine *line(int index) const;
    QString lineText(int index) const;
    virtual TextLogWidgetLine *createLine(const QString &text);
    // The first piece up to a line feed continues the last line, every further piece starts a line.
    virtual void appendText(const QString &text);

    // Links are found, drawn in the link colour and underlined, explained in tool tips and opened.
    void setHighlightLinks(bool on);
    bool highlightLinks() const { return highlight; }

    // The screen column at which the stored character at the index starts (tabs expanded, escape
    // sequences of no width).
    int visualColumn(TextLogWidgetLine *line, int index) const;
    int visualWidth(TextLogWidgetLine *line) const;
    // The stored index of the character that starts at or after the column; with `exact`, -1 when
    // no character starts there.
    int rawIndexAtColumn(TextLogWidgetLine *line, int column, bool exact) const;
    // (stored index, line index) under the point.
    QPoint positionAt(const QPoint &point) const;
    virtual Qt::CursorShape mouseCursorAt(Qt::KeyboardModifiers modifiers, int line, int column) const;
    virtual QString toolTipAt(int line, int column) const;

public slots:
    virtual void clear();

signals:
    void textAppended(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The link covering the stored index of the line while links are highlighted, else null.
    TextLogWidgetLineAnnotation *linkAt(int line, int column) const;
    int lineHeight() const;
    qreal characterWidth() const;
    void paintLine(QPainter &painter, TextLogWidgetLine *line, int top);

    static const int tabWidth = 8;
    static const int leftMargin = 2;
    TextLogWidgetLines lines;
    bool highlight = false;
};
