#pragma once
// Turns the value tree a debugger listing hands over into one QVariant for scripts: scalars as
// their own types, structures as maps from member names, arrays as lists, nested to any depth.
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

#include <QVariant>
#include <vector>

class QVariantBuilder : public VariableListBuilder
{
public:
    // The value of a bool, signed, unsigned, string or floating value; invalid for other kinds.
    static QVariant valueToVariant(const ExpressionValue &value);
    // The listed value; invalid when nothing was listed.
    QVariant result() const { return stack.empty() ? QVariant() : stack.back().value; }

    VARIABLE_LIST_BUILDER_TREE_OVERRIDES

private:
    struct Entry
    {
        QVariant value;
        QString name;
    };
    // Puts the value into the innermost structure or array, or makes it the root.
    void place(const QVariant &value, const QString &name);
    void open(const QVariant &empty, const QString &name);
    void close();
    // Notes the expression whose value will come as a display string.
    bool asString(const QString &expression, bool yes);

    std::vector<Entry> stack;
    QString stringExpression;
};
