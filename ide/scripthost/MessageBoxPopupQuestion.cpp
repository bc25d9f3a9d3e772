/*
 * Puts the question in a modal box and gives true just for Yes, so closing the box counts as No.
 */
#include "MessageBoxPopupQuestion.h"

#include <QMessageBox>

bool MessageBoxPopupQuestion::ask(const QString &title, const QString &text)
{
    return QMessageBox::question(nullptr, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
