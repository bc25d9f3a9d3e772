#pragma once
// Key presses sent to an editor as the window system sends them: through its event handler.
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <QKeyEvent>

#include <vector>

struct KeyPress {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = QString();
};

// Whether the editor accepted the press.
inline bool press(QWidget *widget, const KeyPress &k)
{
    QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, k.text);
    QApplication::sendEvent(widget, &event);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
    QApplication::sendEvent(widget, &release);
    return event.isAccepted();
}

// Each character typed as its own key press.
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        press(widget, {c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier, QString(c)});
}
