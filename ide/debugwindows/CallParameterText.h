#pragma once
// Prints a call frame's parameters on one line, as the call-stack settings ask: each parameter's
// type, name and value as shown, separated by ", "; structures and arrays print as "{...}".
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

class ElfDwarfFrame;
class SymbolicDebuggerInterface;

class CallParameterText : public VariableListBuilder
{
public:
    // Reads "Environment/Call Stack/Show Parameter Types", "... Names" and "... Values" and the
    // debugger's display radix.
    CallParameterText();

    // The parameters of the frame; empty without a frame, and cut short where the debugger's
    // expression machinery fails part-way.
    static QString of(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame);

    QString text() const { return output; }

    void addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &extra) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t count) override;
    void endArray(int handle) override;
    void end() override { depth = 0; }

private:
    void append(const QString &name, const QString &type, const QString &valueText);

    bool types, names, values;
    int radix;
    int depth = 0;
    QString output;
};
