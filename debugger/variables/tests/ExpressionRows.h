#pragma once
// A listing recorded as "expression=value" rows in order, for tests that compare what a listing
// or an expression shows.
#include "VariableListBuilder.h"

#include <QStringList>

class ExpressionRows : public VariableListBuilder
{
public:
    explicit ExpressionRows(bool memberFunctions = false) : memberFunctions(memberFunctions) {}

    void *addValue(const QString &, const QString &expression, const ExpressionValue &value, const QString &,
                  const QString &) override
    {
        rows << expression + QLatin1Char('=') + value.toString();
        return nullptr;
    }
    bool showMemberFunctions(const QString &) override { return memberFunctions; }

    QStringList rows;

private:
    bool memberFunctions;
};
