#pragma once
// The ARM window's disassembler: source lines to interleave come from the sources as the main
// window holds them.
#include <arm/listing/ARMDisassembler.h>

class CorvelWindow;

class MyARMDisassembler2 : public ARMDisassembler
{
public:
    MyARMDisassembler2(CorvelWindow *window, int architecture, bool bigEndian, bool isBE8)
        : ARMDisassembler(architecture, bigEndian, isBE8), window(window)
    {
    }

    QString sourceLine(const QString &filePath, const QString &sourcePath, int lineNumber) override;

private:
    CorvelWindow *window;
};
