#pragma once
// Keeps the open solution's session file in step with its editors, quietly and shortly after each
// editor opens or closes, so that a solution reopened after a crash brings back its editors. The
// session written on close, with its questions, stays the window's own.
#include <QObject>
#include <QTimer>

class CorvelWindow;

class SessionKeeper : public QObject
{
public:
    static constexpr int kDelay = 2000;

    explicit SessionKeeper(CorvelWindow *window);

    void editorsChanged();
    // False when the session file could not be written; nothing is asked.
    bool write();

private:
    CorvelWindow *window;
    QTimer timer;
};
