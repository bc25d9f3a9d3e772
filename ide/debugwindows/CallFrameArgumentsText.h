#pragma once
// The parameter texts of call frames, as the calls window's rows and the debug tool bar's frame
// list show them: printed through one text view set up from the call-stack and display settings.
#include <QString>

class CallStackItem;
class ElfDwarfFrame;
class SymbolicDebuggerInterface;

// The parameters of the row's frame in its window's debugger; empty without one or its frame.
QString callFrameArgumentsText(const CallStackItem &row);
// The same for a frame of a debugger: printing stops quietly where the expression machinery fails.
QString frameParametersText(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame);
