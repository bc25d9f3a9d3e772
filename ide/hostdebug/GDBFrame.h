#pragma once
// One call frame of a program debugged through GDB's machine interface, as "-stack-list-frames"
// reports it, with the arguments of its function as GDB printed them, in the order GDB listed them.
#include <debugger/elfdwarf/ElfDwarfFrame.h>

#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

class VariableListBuilder;

class GDBFrame : public ElfDwarfFrame
{
public:
    GDBFrame(const QString &fileName, const QString &functionName, int line, uint64_t address, const QString &level);

    // GDB keeps the registers: the frame knows only where it is.
    uint64_t registerValue(uint32_t) const override { return 0; }
    uint64_t programCounter() const override { return m_address; }
    uint64_t stackPointer() const override { return 0; }

    const QString &fileName() const { return m_fileName; }
    const QString &functionName() const { return m_functionName; }
    int line() const { return m_line; }
    uint64_t address() const { return m_address; }
    const QString &level() const { return m_level; }

    // One pair from a reply to "-stack-list-arguments --all-values".
    void addArgument(const QString &name, const QString &value);
    // Each argument as a text value, its name standing for the expression as well.
    void listArguments(VariableListBuilder &builder) const;

private:
    QString m_fileName;
    QString m_functionName;
    int m_line;
    uint64_t m_address;
    QString m_level;
    QList<QPair<QString, QString>> arguments;
};
