/*
 * Prints a frame's parameters as one line of text, for a call stack row or directly for a debugger
 * and frame, with the user's display settings read again on each call.
 */
#include "CallFrameArgumentsText.h"
#include "CallStackItem.h"
#include "CallsWindow.h"
#include "DebuggerDisplaySettings.h"

#include <mainwindow/WindowLookups.h>

#include <base/link/ParserException.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <debugger/variables/TextVariableView.h>

QString frameParametersText(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame)
{
    if (!debugger || !frame)
        return QString();
    // Arrays list no element: a parameter list is one line.
    TextVariableView view(defaultDisplayRadix(), 0, windowSettingOn("Environment/Call Stack/Show Parameter Types"),
                          windowSettingOn("Environment/Call Stack/Show Parameter Names", true),
                          windowSettingOn("Environment/Call Stack/Show Parameter Values", true),
                          windowSettingOn("Environment/Debugger/Display Char Ptr As String"),
                          displayFloatFormat(), false);
    try {
        debugger->frameParameters(frame, &view);
    } catch (const ParserException &) {
        // What was printed before the failure stays.
    }
    // Runs after a failure too, so the view is closed before its text is read.
    view.end();
    return view.text();
}

// Only finds the debugger and the frame; a row without a window gives an empty text, and a null
// frame is caught by frameParametersText.
QString callFrameArgumentsText(const CallStackItem &row)
{
    SymbolicDebuggerInterface *debugger = row.callsWindow() ? row.callsWindow()->debugger() : nullptr;
    return debugger ? frameParametersText(debugger, debugger->frame(row.frameIndex())) : QString();
}
