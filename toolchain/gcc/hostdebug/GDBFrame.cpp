/*
 * Gathers name and value pairs in a list and replays them to a printer in order, repeated names
 * included.
 */
#include "GDBFrame.h"
#include "VariableListBuilder.h"

void GDBFrame::addArgument(const QString &name, const QString &value)
{
    arguments.append({name, value});
}

void GDBFrame::reportArguments(VariableListBuilder &printer) const
{
    for (const auto &[name, value] : arguments)
        printer.addValue(name, name, ExpressionValue::makeString(value, value.size(), 0), QString(), QString());
}
