#include "FSConsole.h"

#include <base/core/HException.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/input/Source.h>
#include <gui/actions/GuiSettings.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <mainwindow/CorvelWindow.h>

#include <QCoreApplication>
#include <QKeyEvent>

FSConsole::FSConsole(QWidget *parent)
    : ConsoleWidget(parent, environmentSetting(QStringLiteral("Environment/Grellan/Console History")), this)
{
    // The answer follows the typed line on the same line.
    setEchoNewline(false);
    connect(this, &ConsoleWidget::inputReady, this, &FSConsole::process);
    appendText(QStringLiteral("Tavisk Grellan Interpreter v1.0.0\nOK\n"));
    startInput(QString());
    interpreter.messages = this;
    // The window stays alive while a line runs, and a Stop reaches the interpreter.
    interpreter.poll = [] { QCoreApplication::processEvents(); };
    registerIdeWords();
}

void FSConsole::write(const QString &text)
{
    appendText(text);
}

void FSConsole::writeLine(const QString &text)
{
    appendText(text + QLatin1Char('\n'));
}

void FSConsole::warning(const ForthLocation &, const QString &text)
{
    writeLine(text);
}

QStringList FSConsole::completions(const QString &prefix)
{
    if (interpreter.searchOrderCount == 0)
        return {};
    const ForthWordList *first = interpreter.searchOrder[size_t(interpreter.searchOrderCount - 1)];
    const QString wanted = prefix.toUpper();
    QStringList names;
    for (auto it = first->words.cbegin(); it != first->words.cend(); ++it)
        if (it.key().toUpper().startsWith(wanted))
            names << it.key();
    names.sort();
    names.removeDuplicates();
    return names;
}

void FSConsole::process(const QString &line)
{
    write(QStringLiteral(" "));
    running = true;
    try {
        interpretLine(line);
    } catch (const HException &error) {
        writeLine(QString::fromStdString(error.message));
    }
    running = false;
    if (interpreter.isCompiling()) {
        startInput(QStringLiteral(">"));
    } else {
        write(QStringLiteral(" OK"));
        startInput(QString());
    }
    if (corvelWindow)
        corvelWindow->showWindow(this, true);
}

CorvelPopupMenu *FSConsole::contextMenu()
{
    auto *menu = new CorvelPopupMenu(this, nullptr);
    populateContextMenu(menu);
    if (running) {
        menu->addSeparator();
        menu->insertItem(QStringLiteral("Stop"), this, SLOT(stop()), QKeySequence());
    } else {
        addHistorySection(menu);
    }
    return menu;
}

void FSConsole::stop()
{
    if (running)
        interpreter.interrupt();
}

void FSConsole::keyPressEvent(QKeyEvent *event)
{
    const bool stopKey = event->key() == Qt::Key_Escape
                         || (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier));
    if (running && stopKey) {
        event->accept();
        stop();
        return;
    }
    ConsoleWidget::keyPressEvent(event);
}

void FSConsole::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(contextMenu(), event);
}
