#pragma once
// A host that records what the target I/O server asks of it.
#include "TargetIOServerHelperFunctions.h"

#include <QStringList>

class RecordingIOHost : public TargetIOServerHelperFunctions
{
public:
    void targetServerError(const QString &text) override { events << "error " + text; }
    void targetBreak() override { events << "break"; }
    void showTerminalForInput() override { ++inputRaised; }
    void showTerminalForOutput() override { ++outputRaised; }
    void targetExit(int status) override;
    void setDebugLoadBreakpoint(const QString &file, uint64_t address, const QString &symbol) override
    {
        events << QStringLiteral("load %1 %2 %3").arg(file).arg(address).arg(symbol.isNull() ? "-" : symbol);
    }
    void addDebugLoadedFile(const QString &file) override { events << "loaded " + file; }
    void printExpression(const QString &expression) override { events << "print " + expression; }

    QStringList events;
    int inputRaised = 0;
    int outputRaised = 0;
    int exitStatus = -1;
    bool exited = false;
};
