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

    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    void *addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t byteSize) override;
    void endArray(int handle) override;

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
