#pragma once
// Answering the next question of a window that asks before it acts, by the question's result code.
#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QString>
#include <QTimer>

// Once events run, the modal question (one of ours) ends with the button and its text goes into
// `asked`; with no question `asked` stays empty.
inline void answerNextQuestion(int button, QString &asked)
{
    asked.clear();
    QTimer::singleShot(0, [&asked, button] {
        if (auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->done(button);
        }
    });
}
