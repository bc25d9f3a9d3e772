/*
 * Keys and pasted text pass through sendInput() into the model and, with echo on, to the end of
 * the log. The program's output takes the other way: writeText() hands it to the model, whose
 * callback showOutput() puts it into the log ahead of the input still pending. The model owns the
 * input that the reading methods take from, while the log is only what the user sees. Environment
 * settings supply the line limit, the link highlighting and the choice of colours.
 */
#include "DebugTerminalWidget.h"

#include <mainwindow/CorvelWindow.h>

#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/groups/ShellHost.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QKeyEvent>
#include <QMenu>

namespace {

const char backscrollKey[] = "Debug Terminal/Backscroll Buffer Lines";
const char highlightKey[] = "Debug Terminal/Highlight Links";
const char systemColorsKey[] = "Debug Terminal/Use Window System Colors";

// What a key sends to the program when it is no plain character.
QString keyInput(const QKeyEvent *event)
{
    // The key is looked at before its text: Backspace comes with the text "\b" but has to send
    // character 127.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(127));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\n");
    case Qt::Key_Delete:
        return QStringLiteral("\033[3~");
    case Qt::Key_Home:
        return QStringLiteral("\033[H");
    case Qt::Key_End:
        return QStringLiteral("\033[F");
    case Qt::Key_Left:
        return QStringLiteral("\033[D");
    case Qt::Key_Up:
        return QStringLiteral("\033[A");
    case Qt::Key_Right:
        return QStringLiteral("\033[C");
    case Qt::Key_Down:
        return QStringLiteral("\033[B");
    case Qt::Key_PageUp:
        return QStringLiteral("\033[5~");
    case Qt::Key_PageDown:
        return QStringLiteral("\033[6~");
    default:
        break;
    }
    const QString text = event->text();
    // Keys without text, such as F5, and characters above 255, such as U+263A, give an empty
    // string, which sendInput() drops.
    if (text.isEmpty() || text[0].unicode() < 1 || text[0].unicode() > 255)
        return QString();
    return text.left(1);
}

QString colorSequence(int base, int color)
{
    // Colour 1 on base 30 gives "\033[31m"; from 10 upwards the result is empty and the log stays
    // as it was.
    return color >= 10 ? QString() : QStringLiteral("\033[%1m").arg(base + color);
}

} // namespace

DebugTerminalWidget::DebugTerminalWidget(QWidget *parent) : TextLogWidget(parent)
{
    setCanPaste(true);
    resetInput();
    // This callback is the way output gets into the log; writeText() itself appends nothing.
    model.setTextAppended([this](const QString &text) { showOutput(text); });
    // A setting that is not found has no signal to connect; the slots called at the end then use
    // their defaults.
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(backscrollKey)))
        connect(value, &EnvironmentPropertyValue::changed, this,
                &DebugTerminalWidget::backscrollBufferLinesSettingChanged);
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(highlightKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, &DebugTerminalWidget::highlightLinksSettingChanged);
    // The colours are looked up as the text is painted: a switch of them repaints it all.
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(systemColorsKey)))
        connect(value, &EnvironmentPropertyValue::changed, this, [this] { update(); });
    // The signals tell of later changes only, so the present values are applied once here.
    backscrollBufferLinesSettingChanged();
    highlightLinksSettingChanged();
}

void DebugTerminalWidget::backscrollBufferLinesSettingChanged()
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(backscrollKey));
    setMaximumLines(value ? value->intValue() : 500);
}

void DebugTerminalWidget::highlightLinksSettingChanged()
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(highlightKey));
    // A missing setting counts as switched on.
    setHighlightLinks(!value || value->boolValue());
}

void DebugTerminalWidget::writeText(const QString &text)
{
    if (!text.isEmpty())
        model.writeText(text);
}

void DebugTerminalWidget::showOutput(const QString &text)
{
    // The list ends with the line being typed, even when that is empty, so first() below has an
    // entry to return.
    const QStringList pending = pendingInput();
    beginUpdate();
    // Worked out before the log changes, because removing and appending lines moves the end that
    // isAtEnd() asks about.
    const int flags = autoScroll() && isAtEnd() ? ShowCursor : 0;
    // The echo of the pending input moves below the new output.
    removeLastLines(pending.size() - 1);
    // With "Jo" pending after "Name: ", no line goes and two characters are cut; the output
    // "tick\n" then leaves the lines "Name: tick" and "Jo".
    removeTrailingCharacters(pending.first().size(), false);
    appendText(text);
    appendLines(pending);
    endUpdate(flags);
}

QString DebugTerminalWidget::readLine()
{
    // A null string means that no line is complete; a line completed by Return alone is empty but
    // not null.
    return inputLineCount() != 0 ? model.readLine() : QString();
}

bool DebugTerminalWidget::hasPendingInput()
{
    const QStringList pending = pendingInput();
    // After Return alone the list holds two empty entries: the first is empty, yet a complete line
    // is waiting, hence the test of the size.
    return pending.size() > 1 || !pending.first().isEmpty();
}

void DebugTerminalWidget::sendInput(const QString &text)
{
    if (text.isEmpty())
        return;
    // The text is stored before the signal goes out, so that a directly connected slot can already
    // read it. One call gives one signal, however many lines the text has.
    model.type(text);
    if (echoInput)
        appendText(text);
    emit inputAvailable();
}

void DebugTerminalWidget::clear()
{
    // Model and log are emptied together: input left in the model would make showOutput() cut an
    // echo that is no longer there.
    model.clear();
    TextLogWidget::clear();
}

void DebugTerminalWidget::keyPressEvent(QKeyEvent *event)
{
    TextLogWidget::keyPressEvent(event);
    const QString input = keyInput(event);
    // Escape sequences have three or four characters and go to sendInput() whole, so that each is
    // announced once.
    if (input.size() == 1)
        typeCharacter(input[0]);
    else
        sendInput(input);
}

void DebugTerminalWidget::setTextColor(int color)
{
    appendText(colorSequence(30, color));
}

void DebugTerminalWidget::setBackgroundColor(int color)
{
    appendText(colorSequence(40, color));
}

void DebugTerminalWidget::setBold(bool on)
{
    appendText(on ? QStringLiteral("\033[1m") : QStringLiteral("\033[22m"));
}

void DebugTerminalWidget::setUnderline(bool on)
{
    appendText(on ? QStringLiteral("\033[4m") : QStringLiteral("\033[24m"));
}

QColor DebugTerminalWidget::terminalColor(int index, bool bright) const
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(systemColorsKey));
    // Only entries 0 and 7 are replaced, whether bright or not, and only when the setting exists
    // and is off.
    if (value && !value->boolValue() && (index == 0 || index == 7))
        return index == 0 ? QColor(Qt::white) : QColor(Qt::black);
    return TextLogWidget::terminalColor(index, bright);
}

void DebugTerminalWidget::populateContextMenu(QMenu *menu)
{
    TextLogWidget::populateContextMenu(menu);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Export to Text Editor"), this, &DebugTerminalWidget::exportToTextEditor);
    menu->addSeparator();
    GUIBuilder::addPropertyItem(menu, environmentSetting(QLatin1String(systemColorsKey)), QString());
}

void DebugTerminalWidget::exportToTextEditor()
{
    QStringList texts;
    for (int i = 0; i < lineCount(); ++i)
        texts << lineText(i);
    // Under any other kind of main window the collected lines are dropped without a message.
    if (auto *main = qobject_cast<CorvelWindow *>(ShellHost::current()->mainWindow()))
        main->openTextInEditor(QStringLiteral("Debug Terminal"), texts);
}
