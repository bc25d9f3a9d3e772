// The keyboard-macro commands: the editors' single recorder started, paused, ended and played
// from the focused editor, the commands enabled as its state allows.
#include "CorvelWindow.h"
#include "MainWindowGlobals.h"

#include <editor/commands/CodeEditMacroRecorder.h>
#include <editor/widget/CodeEdit.h>
#include <gui/q3/Q3Action.h>
#include <gui/actions/Actions.h>

#include <QApplication>

namespace {
Q3Action *macroAction(const char *name)
{
    return ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name))) : nullptr;
}

CodeEdit *focusedEditor()
{
    return qobject_cast<CodeEdit *>(QApplication::focusWidget());
}

// Recording or not: the commands' states, and the one shortcut that starts a recording or ends it
// moves to the command that now applies.
void showRecording(bool recording)
{
    Q3Action *start = macroAction("MacroStartRecording");
    Q3Action *pause = macroAction("MacroPauseRecording");
    Q3Action *stop = macroAction("MacroStopRecording");
    Q3Action *cancel = macroAction("MacroCancelRecording");
    Q3Action *play = macroAction("MacroPlayRecording");
    if (!start || !pause || !stop || !cancel || !play)
        return;
    if (!recording)
        pause->setOn(false);
    start->setEnabled(!recording);
    pause->setEnabled(recording);
    stop->setEnabled(recording);
    cancel->setEnabled(recording);
    play->setEnabled(!recording);
    Q3Action *from = recording ? start : stop;
    Q3Action *to = recording ? stop : start;
    to->setAccel(from->accel());
    from->setAccel(QKeySequence());
}
} // namespace

void CorvelWindow::startRecording()
{
    if (!focusedEditor())
        return;
    ::startRecording();
    showRecording(true);
}

void CorvelWindow::pauseRecording(bool on)
{
    if (!focusedEditor())
        return;
    if (on)
        ::pauseRecording();
    else
        ::resumeRecording();
}

void CorvelWindow::stopRecording()
{
    ::stopRecording();
    showRecording(false);
}

void CorvelWindow::cancelRecording()
{
    ::cancelRecording();
    showRecording(false);
}

void CorvelWindow::playRecording()
{
    if (CodeEdit *edit = focusedEditor())
        edit->playRecording();
}
