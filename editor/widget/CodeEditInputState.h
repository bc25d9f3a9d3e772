#pragma once
// What the keyboard, mouse, drag-and-drop and macro-playback handling of the editor keeps from one
// event to the next.
#include <commands/CodeEditSelection.h>

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class CodeEditInputState
{
public:
    int mouseState() const { return pointerMode; }
    QWidget *textSizePopup() const { return sizePopup; }
    QMenu *openContextMenu() const { return contextMenu; }

    bool caretPhase = false;
    bool dragCaretShown = false;
    CodeEditBufferPosition dropPosition;
    QTimer dragTimer;
    int pointerMode = 0;
    bool movedSincePress = false;
    QPoint lastMousePosition{-1, -1};
    // Where a text drag entered and where the last drop left the caret.
    CodeEditBufferPosition savedDragPosition{-1, -1};
    // The first and last line of a mouse selection by lines, and the word of one by words.
    CodeEditSelection mouseStartWord;
    int mouseStartLine = -1;
    bool mouseInside = false;
    int wheelRemainder = 0;

private:
    friend class CodeEdit;
    QPointer<QWidget> sizePopup;
    QPointer<QMenu> contextMenu;
    bool rightClickActionRun = false;
    qint64 lastDragScroll = 0;
    bool playing = false;
};
