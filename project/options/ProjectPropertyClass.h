#pragma once
// A project option whose values stand for command-line texts that the toolchain project system
// supplies after the schema is built.
#include "PropertyClass.h"

#include <QMap>
#include <QPair>
#include <QVector>

class ProjectPropertyClass : public PropertyClass
{
public:
    using PropertyClass::PropertyClass;

    // Value text to command-line text.
    QMap<QString, QString> commandLines;

    // Command-line options that select a choice, for importing another tool's options; an option
    // entered twice keeps its first choice.
    void addOptionValue(const QString &option, const QString &value);
    // The choice the option selects; a null text for an option not in the table.
    QString optionValue(const QString &option) const;
    const QVector<QPair<QString, QString>> &optionValues() const { return optionTable; }

private:
    QVector<QPair<QString, QString>> optionTable;
};
