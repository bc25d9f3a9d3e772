#pragma once
// Answers every message box that opens with one button and keeps its text, leaving the other modal
// windows (a running wizard) alone.
#include <gui/dialogs/CorvelMessageBox.h>

#include <QApplication>
#include <QObject>
#include <QStringList>

class MessageBoxAnswers : public QObject
{
public:
    explicit MessageBoxAnswers(int answer) : answer(answer) { startTimer(20); }
    QStringList texts;

protected:
    void timerEvent(QTimerEvent *) override
    {
        if (auto *box = dynamic_cast<CorvelMessageBox *>(QApplication::activeModalWidget())) {
            texts.append(box->text());
            box->done(answer);
        }
    }

private:
    const int answer;
};
