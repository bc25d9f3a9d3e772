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
    // One character at a time: a Return in it runs its line, and whatever that line finds typed
    // ahead when it ends follows the rest of this.
    while (!ahead.isEmpty() && isInputActive()) {
        const QChar next = ahead.at(0);
        ahead.remove(0, 1);
        typeCharacter(next);
    }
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

bool FSConsole::isStopKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier));
}

bool FSConsole::event(QEvent *event)
{
    // While a line runs Ctrl+C is the console's, not the window's Copy.
    if (event->type() == QEvent::ShortcutOverride && running && isStopKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return ConsoleWidget::event(event);
}

void FSConsole::keyPressEvent(QKeyEvent *event)
{
    if (!running) {
        ConsoleWidget::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (isStopKey(event))
        stop();
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ahead += QChar(13);
    else if (event->key() == Qt::Key_Backspace && !ahead.isEmpty() && !ahead.endsWith(QChar(13)))
        ahead.chop(1);
    else if (!text.isEmpty() && isPrintable(text.at(0)))
        ahead += text;
    else {
        // The log still scrolls, selects and copies.
        ConsoleWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FSConsole::contextMenuEvent(QContextMenuEvent *event)
{
    runContextMenu(contextMenu(), event);
}
