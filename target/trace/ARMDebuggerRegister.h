#pragma once
// A register-view entry of a debug interface's trace units: identifier tag × 65536 + register
// index, with bit fields copied from a table the program holds.
#include "DebuggerRegister.h"

#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <vector>

class ARMDebuggerRegister : public DebuggerRegister
{
public:
    ARMDebuggerRegister(int index, const QByteArray &name, int access, int size,
                        const std::vector<DebuggerRegisterField> &fieldTable, uint32_t tag);

    int index() const { return int(number & 0xFFFF); }

private:
    QByteArray nameText;
};

// Builds the entries of a register view, one register at a time.
void addRegisterViewEntry(DebuggerRegisterList &view, int index, const char *name, bool readOnly,
                          int size, const std::vector<DebuggerRegisterField> &fields, uint32_t tag);

// A field table from (name, lowest bit, width) entries.
std::vector<DebuggerRegisterField>
fieldTable(std::initializer_list<std::tuple<const char *, unsigned, unsigned>> fields);
