#pragma once
// What a variable printer is told: one entry per scalar, with its name, the expression that reaches
// it, its value and two texts (type and extra) that a printer may show.
#include "ExpressionValue.h"

#include <QString>

class VariableListBuilder
{
public:
    virtual ~VariableListBuilder() = default;
    virtual void addValue(const QString &name, const QString &expression, const ExpressionValue &value,
                          const QString &type, const QString &extra) = 0;
};
