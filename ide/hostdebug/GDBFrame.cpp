/*
 * Keeps one frame's place and arguments as GDB reported them, and passes the arguments to a
 * variable list as plain text, in the order they were added.
 */
#include "GDBFrame.h"
#include "VariableListBuilder.h"

GDBFrame::GDBFrame(const QString &fileName, const QString &functionName, int line, uint64_t address,
                   const QString &level)
    : m_fileName(fileName), m_functionName(functionName), m_line(line), m_address(address), m_level(level)
{
}

void GDBFrame::addArgument(const QString &name, const QString &value)
{
    arguments.append({name, value});
}

void GDBFrame::listArguments(VariableListBuilder &builder) const
{
    // The two empty strings leave the builder's last fields blank.
    for (const auto &[name, value] : arguments)
        builder.addValue(name, name, ExpressionValue::makeString(value, 0, 0), QString(), QString());
}
