#pragma once
// What the explorer's files share: its questions and warnings in the suite's message box.
#include <gui/dialogs/CorvelMessageBox.h>
#include <mainwindow/WindowLookups.h>

inline int askWith(QWidget *parent, int kind, const QString &caption, const QString &heading, const QString &text,
                   int button0, int button1)
{
    CorvelMessageBox box(caption, heading, text, kind, button0, button1, 0, nullptr, 0, parent);
    return box.exec();
}

