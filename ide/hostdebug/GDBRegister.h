#pragma once
// A register GDB names, by its GDB number, with the value last read while it is valid.
#include <base/memmap/DebuggerRegister.h>

#include <QByteArray>
#include <QString>

class GDBRegister : public DebuggerRegister
{
public:
    GDBRegister(const QString &registerName, unsigned registerNumber);

    const DebuggerRegisterField *bitFields(int &count) override
    {
        count = 0;
        return nullptr;
    }

    uint64_t cachedValue = 0;
    bool valueValid = false;

private:
    // The base's name points into it; empty names keep none.
    QByteArray nameCopy;
};
