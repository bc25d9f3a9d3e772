/*
 * Links a scroll bar to the code editor it serves, and fixes the orientation in one subclass for
 * each direction.
 */
#pragma once
// The code editor's scroll bars, which paint the editor's find and diagnostic markers.
#include "CorvelScrollBar.h"

class CodeEdit;

class CodeEditScrollBar : public CorvelScrollBar
{
    Q_OBJECT

public:
    // The null name makes the base constructor leave the object name unset.
    CodeEditScrollBar(Qt::Orientation orientation, QWidget *parent)
        : CorvelScrollBar(orientation, parent, nullptr)
    {
    }

    void setEditor(CodeEdit *editor) { edit = editor; }
    CodeEdit *editor() const { return edit; }

private:
    // Not owned and never reset here; null until setEditor() is called, so users of editor() must
    // allow for that.
    CodeEdit *edit = nullptr;
};

class CodeEditHorizontalScrollBar : public CodeEditScrollBar
{
    Q_OBJECT

public:
    explicit CodeEditHorizontalScrollBar(QWidget *parent) : CodeEditScrollBar(Qt::Horizontal, parent) {}
};

class CodeEditVerticalScrollBar : public CodeEditScrollBar
{
    Q_OBJECT

public:
    explicit CodeEditVerticalScrollBar(QWidget *parent) : CodeEditScrollBar(Qt::Vertical, parent) {}
};
