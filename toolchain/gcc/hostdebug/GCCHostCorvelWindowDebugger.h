#pragma once
// The model side of the host debugger of native programs: the columns of its thread list and the
// arguments of a frame, told to a variable printer.
#include <QStringList>

class GDBFrame;
class VariableListBuilder;

class GCCHostCorvelWindowDebugger
{
public:
    // "ID", "Location", "Address", "State": the cells each thread gives by column 0 to 3.
    QStringList threadColumns() const;
    void frameArguments(const GDBFrame &frame, VariableListBuilder &printer) const;
};
