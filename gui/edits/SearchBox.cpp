/*
 * Joins a line edit and a small button into one framed field and watches the line edit's events.
 * The constructor builds both, then connectButtons ties the click to the action of the mode and
 * textChanged decides whether the button shows. Key presses reach eventFilter before the line
 * edit: Escape is judged first, then navigation keys go to the key target, and what is left stays
 * with the line edit.
 */
#include "SearchBox.h"
#include "CorvelLineEdit.h"
#include "HintText.h"

#include <gui/buttons/CorvelToolButton.h>
#include <gui/icons/BuiltinIcons.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

SearchBox::SearchBox(QWidget *parent, const char *name, int mode)
    : QFrame(parent), edit(new CorvelLineEdit(this, nullptr)), button(new CorvelToolButton(this, "clear-toolbutton-no-background")),
      layout(new QHBoxLayout(this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setLineWidth(1);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit->setFrame(false);
    layout->addWidget(edit, 100);
    button->setFixedSize(16, 16);
    button->setAutoRaise(true);
    button->setBackgroundRole(QPalette::Base);
    button->setAutoFillBackground(true);
    button->setIcon(crossIcon());
    layout->addWidget(button);
    edit->installEventFilter(this);
    connectButtons(mode);
    connect(edit, &QLineEdit::textChanged, this, &SearchBox::textChanged);
    connect(edit, &CorvelLineEdit::badgeClicked, this, &SearchBox::badgeClicked);
    setFocusProxy(edit);
    if (name)
        edit->setHintText(hintTextFor(name));
    textChanged(QString());
}

void SearchBox::setHintText(const QString &text)
{
    edit->setHintText(text);
}

void SearchBox::setBadge(const QString &text, const FillStyle &style, const FillStyle &hoverStyle)
{
    edit->setBadge(text, style, hoverStyle);
}

void SearchBox::setBadgeText(const QString &text, const FillStyle &style)
{
    edit->setBadgeText(text, style);
}

void SearchBox::setBadgeText(const QString &text)
{
    edit->setBadgeText(text);
}

void SearchBox::connectButtons(int mode)
{
    buttonMode = mode;
    // Drops the earlier mode's connection first; without this, one click would run the old action
    // as well as the new one.
    disconnect(button, &QToolButton::clicked, this, nullptr);
    if (mode == CloseButton)
        connect(button, &QToolButton::clicked, this, &SearchBox::closeClicked);
    else if (mode == CancelButton)
        connect(button, &QToolButton::clicked, this, &SearchBox::cancelClicked);
    else if (mode == ClearButton)
        connect(button, &QToolButton::clicked, this, &SearchBox::clearAndFocus);
    // Visibility depends on the mode too, so it is worked out again for the text already there.
    textChanged(edit->text());
}

void SearchBox::textChanged(const QString &text)
{
    // Clear hides on an empty text because there is nothing to clear; close, cancel and plain
    // buttons show regardless of the text.
    button->setVisible(!(buttonMode == NoButton || (buttonMode == ClearButton && text.isEmpty())));
}

void SearchBox::clearAndFocus()
{
    edit->clear();
    edit->setFocus(Qt::OtherFocusReason);
}

void SearchBox::setKeyTarget(QWidget *target, bool forward)
{
    // The target is not owned. Null turns key forwarding off.
    keyTarget = target;
    forwardReturn = forward;
}

bool SearchBox::eventFilter(QObject *object, QEvent *event)
{
    if (object != edit)
        return false;
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    auto *key = keyEvent ? static_cast<QKeyEvent *>(event) : nullptr;
    // The key pointer is null for other events, so the type test must stand before the key is
    // read.
    if (escapeMode != EscapeNothing && event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
        // In the clear-then-close mode a text of blanks counts as empty: "abc" is cleared, while "
        // " emits closeClicked and stays.
        if (escapeMode == EscapeClears || (escapeMode == EscapeClearsThenCloses && !edit->text().simplified().isEmpty()))
            edit->clear();
        else if (escapeMode == EscapeCloses || escapeMode == EscapeClearsThenCloses)
            emit closeClicked();
        return true;
    }
    if (!keyTarget || !keyEvent)
        return false;
    // Masking leaves out flags such as the keypad one, so Control with a keypad Home still equals
    // plain Control.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int k = key->key();
    if (mods == Qt::ControlModifier && (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End)) {
        QKeyEvent plain(key->type(), k, key->modifiers() & ~Qt::ControlModifier, key->text(), key->isAutoRepeat());
        QApplication::sendEvent(keyTarget, &plain);
    }
    // Home and End are absent here: without Control they move the text cursor.
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown) {
        QApplication::sendEvent(keyTarget, event);
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && forwardReturn) {
        QApplication::sendEvent(keyTarget, event);
        return true;
    }
    return false;
}
