/*
 * Keeps one process-wide record of the output window, the two panes and their switches, reached
 * through panes(). Text goes through write, which makes a missing pane on the way. The enabled
 * flags are stored and reported here but not consulted by write, so a caller that honours them
 * asks first.
 */
#include "GDBLogPanes.h"

#include <output/OutputWindow.h>
#include <textlog/TextLogWidget.h>

#include <QPointer>

namespace {

struct Panes
{
    QPointer<OutputWindow> window;
    QPointer<TextLogWidget> console, debug;
    bool consoleEnabled = true;
    bool debugEnabled = false;
};

Panes &panes()
{
    static Panes shared;
    return shared;
}

// Takes the pane pointer by reference, so a pane made here is kept in the shared record. A pane
// that was destroyed reads null again and is made anew.
void write(QPointer<TextLogWidget> &pane, const char *name, const QString &text)
{
    Panes &all = panes();
    if (!pane) {
        if (!all.window)
            return;
        pane = new TextLogWidget(all.window);
        all.window->addPage(QString::fromLatin1(name), pane, pane);
    }
    pane->appendText(text);
}

} // namespace

void setGdbLogOutputWindow(OutputWindow *window)
{
    // Panes that already exist stay in the window they were added to.
    panes().window = window;
}

void setGdbLogOutputEnabled(bool console, bool debug)
{
    panes().consoleEnabled = console;
    panes().debugEnabled = debug;
}

bool gdbConsoleOutputEnabled()
{
    return panes().consoleEnabled;
}

bool gdbDebugOutputEnabled()
{
    return panes().debugEnabled;
}

void clearGdbLogs()
{
    for (TextLogWidget *pane : {panes().console.data(), panes().debug.data()})
        if (pane)
            pane->clear();
}

void gdbConsoleOutput(const QString &text)
{
    write(panes().console, "GDB Console", text);
}

void gdbDebugOutput(const QString &text)
{
    write(panes().debug, "GDB Debug", text);
}

TextLogWidget *gdbLogPane(const QString &name)
{
    if (name == QLatin1String("GDB Console"))
        return panes().console;
    return name == QLatin1String("GDB Debug") ? panes().debug : nullptr;
}
