#pragma once
// Answering the next message box of a window test by the text of one of its buttons.
#include "MainWindowFixture.h"

#include <gui/dialogs/CorvelMessageBox.h>

#include <QAbstractButton>
#include <QMessageBox>

// Clicks the button of that text, shortcut marks aside, in the box.
inline void clickButton(QWidget *box, const QString &button)
{
    for (QAbstractButton *choice : box->findChildren<QAbstractButton *>())
        if (QString(choice->text()).remove('&') == QString(button).remove('&')) {
            choice->click();
            return;
        }
}

// Clicks the button of that text in the next message box (ours or the platform's) and adds its
// text and "|" to `shown`.
inline void answer(const QString &button, QString *shown)
{
    closeWhenShown([button, shown](QWidget *box) {
        if (auto *message = qobject_cast<CorvelMessageBox *>(box))
            *shown += message->text() + QLatin1Char('|');
        else if (auto *platform = qobject_cast<QMessageBox *>(box))
            *shown += platform->text() + QLatin1Char('|');
        else
            ADD_FAILURE() << "no message box";
        clickButton(box, button);
    });
}
