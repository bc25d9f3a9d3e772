#pragma once
// Prints the value tree a debugger listing hands over as plain text: "name=value" items, structures
// in braces with named members, arrays in brackets cut at a limit, top-level items on lines or
// separated by ", "; a single top-level value is kept for further renderings.
#include <base/link/ExpressionValue.h>
#include <toolchain/gcc/hostdebug/VariableListBuilder.h>

#include <QList>
#include <QString>

class TextVariableView : public VariableListBuilder
{
public:
    // The format is a display format code: 2, 8, 10, 11 (unsigned decimal), 16 or 1 (characters).
    TextVariableView(int format, int arrayLimit, bool showTypes, bool showNames, bool showValues, bool showStrings,
                     const QString &floatFormat, bool newlineSeparated);

    QString text() const { return output; }
    // The value listed at top level, when there was one; false for a structure or an array.
    bool singleValue(ExpressionValue &value) const;

    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    void addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &extra) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int handle) override;
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t count) override;
    void endArray(int handle) override;

private:
    void emitItem(const QString &name, const QString &type, const QString &valueText);
    void openGroup(const QString &name, const QString &type, const QString &opening, bool namedMembers);
    void closeGroup(const QString &closing);

    int format;
    int arrayLimit;
    bool showTypes, showNames, showValues, showStrings, newlineSeparated;
    QString floatFormat;
    QString output;
    bool atListStart = true;
    int depth = 0;
    bool currentShowNames;
    QList<bool> savedShowNames;
    bool truncated = false;
    ExpressionValue capturedValue;
    bool hasCapturedValue = false;
};
