#pragma once
// One stack frame of a program debugged through GDB's machine interface: the arguments of its
// function as GDB printed them, in the order GDB listed them.
#include <QList>
#include <QPair>
#include <QString>

class VariableListBuilder;

class GDBFrame
{
public:
    // One pair from a reply to "-stack-list-arguments --all-values".
    void addArgument(const QString &name, const QString &value);
    // Each argument as a text value, its name standing for the expression as well.
    void reportArguments(VariableListBuilder &printer) const;

private:
    QList<QPair<QString, QString>> arguments;
};
