/*
 * A code editor that turns Space into rejecting its dialog, if it has one, and swallows context
 * menu requests; other keys go to the base editor.
 */
#include "QuickCodeEdit.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QKeyEvent>

QuickCodeEdit::QuickCodeEdit(QWidget *parent, QDialog *dialog) : CodeEdit(parent, {}, 0, true), owner(dialog) {}

void QuickCodeEdit::keyPressEvent(QKeyEvent *event)
{
    // Space closes the preview, as it opened it.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        if (owner)
            owner->reject();
        return;
    }
    CodeEdit::keyPressEvent(event);
}

void QuickCodeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
}
