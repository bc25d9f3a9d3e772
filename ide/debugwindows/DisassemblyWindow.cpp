/*
 * Joins a code listing and a location box that works in both directions. When the editor reports
 * that it has finished, or updateEditor() is called, the address at the caret is turned into the
 * box's hint. When Return is pressed, the typed text is evaluated by the current debugger and the
 * editor is sent to the result. The two static commands use only the debugger and address passed
 * to them, not the window's state.
 */
#include "DisassemblyWindow.h"

#include "MemoryTargetAccess.h"

#include <mainwindow/CorvelWindow.h>

#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/DisassemblyWindowIcon.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>

#include <base/core/HException.h>

#include <QBoxLayout>

DisassemblyWindow::DisassemblyWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("Disassembly"), disassemblyWindowIcon(), "DisassemblyWindow", parent,
                       "$ide_disassembly_window")
{
    // The strip's definition places the box by its registered name.
    location = new SearchBox(nullptr, "DisassemblyLocateEdit:flat", SearchBox::ClearButton);
    GUIBuilder::registerObject(location);
    GUIBuilder::populate(dockToolbar(), QStringLiteral("DisassemblyWindowStrip"));
    editor = new DisassemblyCodeEdit(this);
    location->setKeyTarget(editor, false);
    contentLayout()->addWidget(editor, 100);
    setFocusProxy(editor);
    connect(editor, &DisassemblyCodeEdit::finished, this, &DisassemblyWindow::updateLocation);
    connect(location->lineEdit(), &QLineEdit::returnPressed, this, &DisassemblyWindow::locate);
    clear();
}

void DisassemblyWindow::clear()
{
    editor->setLocatedLine(-1);
    editor->setLines(QStringList());
    location->setHintText(QStringLiteral("Location"));
}

void DisassemblyWindow::updateEditor()
{
    editor->update();
    updateLocation();
}

void DisassemblyWindow::updateLocation()
{
    // Lines that have no address answer with a negative number, so the search runs down from the
    // caret to the first line that has one. If none follows, the hint keeps its present text.
    const int lines = editor->lineCount();
    int64_t address = -1;
    for (int line = editor->caretPosition().line; address < 0 && line < lines; ++line)
        address = editor->lineAddress(line);
    if (address < 0)
        return;
    // Without a main window or a debugger no symbol is looked up, and the hint falls back to the
    // bare address.
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    QString name;
    uint64_t start = 0;
    // A function symbol is preferred, an object symbol is tried only when there is none, and an
    // empty name counts as no symbol. With a symbol "main" starting at 0x8000, address 0x8000
    // shows "main", 0x8006 shows "main + 0x6", and without a symbol the hint is "0x8006".
    const bool named =
        debugger && (debugger->functionSymbolAt(uint64_t(address), name, start) ||
                     debugger->objectSymbolAt(uint64_t(address), name, start)) && !name.isEmpty();
    if (!named)
        location->setHintText(QStringLiteral("0x") + QString::number(uint64_t(address), 16));
    else if (uint64_t(address) == start)
        location->setHintText(name);
    else
        location->setHintText(name + QStringLiteral(" + 0x") + QString::number(uint64_t(address) - start, 16));
}

void DisassemblyWindow::locate()
{
    const QString text = location->lineEdit()->text().simplified();
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    // Empty text or a missing debugger skips only the jump; the box is still cleared and the
    // listing still takes the focus.
    if (!text.isEmpty() && debugger) {
        bool evaluated = false;
        editor->locate(MemoryTargetAccess::evaluateInteger(debugger, corvelWindow->currentFrame(), text, evaluated),
                             false);
    }
    location->lineEdit()->clear();
    editor->setFocus();
}

bool DisassemblyWindow::setCursorBreakpoint(SymbolicDebuggerInterface *debugger, uint64_t address)
{
    if (!debugger)
        return false;
    // An HException from the debugger becomes the same false as a null breakpoint, so callers have
    // one failure to handle and nothing of that type leaves this function. The address is passed
    // as an expression: 4096 becomes "0x1000".
    try {
        return debugger->setExpressionBreakpoint(EvaluationContext(), QStringLiteral("0x") + QString::number(address, 16),
                                                 QString(), 0, true, true, QString()) != nullptr;
    } catch (const HException &) {
        return false;
    }
}

bool DisassemblyWindow::setPCToCursor(SymbolicDebuggerInterface *debugger, uint64_t address)
{
    return debugger && debugger->setProgramCounter(address);
}
