#pragma once
// The line-oriented output view that build logs, consoles and terminals derive from; here only the
// colours its text is drawn in, which follow the current colour scheme.
#include <QColor>
#include <QWidget>

class TextLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextLogWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    // Indexes 0 to 7 are black, red, green, yellow, blue, magenta, cyan and white (bright or not),
    // 8 the default foreground and 9 the default background; larger indexes read as 0.
    virtual QColor terminalColor(int index, bool bright) const;
    // The background of selected text; an invalid colour asks for inverse video.
    virtual QColor selectionColor() const;
};
