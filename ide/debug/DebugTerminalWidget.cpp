#include "DebugTerminalWidget.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

DebugTerminalWidget::DebugTerminalWidget(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("DebugTerminalWidget"));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFont(QFont(QStringLiteral("Monospace")));
    setFocusPolicy(Qt::StrongFocus);
    // Text appended to the model by anyone (the I/O server's printed expressions too) is shown.
    model.setTextAppended([this](const QString &text) {
        show(text);
        emit textAppended(text);
    });
}

void DebugTerminalWidget::show(const QString &text)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void DebugTerminalWidget::appendText(const QString &text)
{
    model.appendText(text);
}

void DebugTerminalWidget::clear()
{
    model.clear();
    QPlainTextEdit::clear();
}

void DebugTerminalWidget::keyPressEvent(QKeyEvent *event)
{
    QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        text = QStringLiteral("\n");
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    model.type(text);
    show(text);
}

void DebugTerminalWidget::populateContextMenu(QMenu *menu)
{
    QAction *copy = menu->addAction(QStringLiteral("&Copy"), this, &QPlainTextEdit::copy, QKeySequence::Copy);
    copy->setEnabled(textCursor().hasSelection());
    menu->addAction(QStringLiteral("Select &All"), this, &QPlainTextEdit::selectAll, QKeySequence::SelectAll);
    menu->addSeparator();
    menu->addAction(QStringLiteral("C&lear"), this, &DebugTerminalWidget::clear);
}

void DebugTerminalWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The dock window around the terminal builds its menu.
    event->ignore();
}
