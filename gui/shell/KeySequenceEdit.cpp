#include "KeySequenceEdit.h"

#include <QKeyEvent>

namespace {

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

} // namespace

KeySequenceEdit::KeySequenceEdit(QWidget *parent) : QLineEdit(parent) {}

void KeySequenceEdit::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    // Bare modifiers and keys without a text form have no sequence of their own.
    const QKeySequence alone(key);
    if (QKeySequence(alone.toString(QKeySequence::PortableText), QKeySequence::PortableText) != alone)
        return;
    if (key == Qt::Key_Escape) {
        clear();
        return;
    }
    if (key == Qt::Key_Backspace) {
        QStringList keys = text().split(QStringLiteral(", "), Qt::SkipEmptyParts);
        if (!keys.isEmpty())
            keys.removeLast();
        setText(keys.join(QStringLiteral(", ")));
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers)
        key |= int(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    else if (text().isEmpty() && !isFunctionKey(key))
        return;
    QString chord = text();
    if (!chord.isEmpty()) {
        chord += QStringLiteral(", ");
    } else if (!isFunctionKey(event->key())) {
        const QString portable = QKeySequence(key).toString(QKeySequence::PortableText);
        if (!portable.contains(QLatin1String("Ctrl")) && !portable.contains(QLatin1String("Alt")) &&
            !portable.contains(QLatin1String("Shift")))
            return;
    }
    chord += QKeySequence(key).toString(QKeySequence::NativeText);
    setText(QKeySequence(chord, QKeySequence::NativeText).toString(QKeySequence::NativeText));
}
