#pragma once
// What a variable printer is told: one entry per scalar, with its name, the expression that reaches
// it, its value and two texts (type and extra) that a printer may show; groups for structures and
// arrays, and the printer's say in how pointers and character arrays are shown.
#include "ExpressionValue.h"

#include <QString>

class XMLElement;

// "char" or "const char", alone or with an array's dimensions as the walk names arrays ("char[8]"):
// the values that scripts take as text.
inline bool isPlainCharacterType(const QString &type)
{
    const QString element = type.section(QLatin1Char('['), 0, 0).trimmed();
    return element == QLatin1String("char") || element == QLatin1String("const char");
}

class VariableListBuilder
{
public:
    virtual ~VariableListBuilder() = default;

    // The start of a listing in an evaluation context the printer may keep.
    virtual void begin(const void *context) { (void)context; }
    // How a pointer is shown: 0 its value, 1 also its target, 2 `count` elements, 3 a C string.
    virtual int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count)
    {
        (void)expression, (void)targetType, (void)pointer, (void)count;
        return 0;
    }
    // How an array is shown: 0 one value, 2 `count` elements from `first`, 3 a C string.
    virtual int isCharArrayType(const QString &expression, const QString &type, int &first, int &count)
    {
        (void)expression, (void)type, (void)first, (void)count;
        return 2;
    }
    // The printer's entry for the value, as an opaque handle; null for a printer without entries.
    virtual void *addValue(const QString &name, const QString &expression, const ExpressionValue &value,
                           const QString &type, const QString &extra) = 0;
    // Groups: a printer without groups sees the group's own row and then its members.
    virtual int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value,
                            const QString &type, const QString &extra, uint32_t byteSize)
    {
        (void)byteSize;
        addValue(name, expression, value, type, extra);
        return 0;
    }
    virtual void endStruct(int handle) { (void)handle; }
    // The byte size of the elements shown; 0 for a container of unknown size.
    virtual int beginArray(const QString &name, const QString &expression, const ExpressionValue &value,
                           const QString &type, const QString &extra, uint64_t byteSize)
    {
        (void)byteSize;
        addValue(name, expression, value, type, extra);
        return 0;
    }
    virtual void endArray(int handle) { (void)handle; }
    // Back to the top level after a listing failed part-way.
    virtual void end() {}
    // The display specification chosen for the expression, or none.
    virtual XMLElement *listDisplaySpec(const QString &expression)
    {
        (void)expression;
        return nullptr;
    }
    virtual bool showMemberFunctions(const QString &expression)
    {
        (void)expression;
        return false;
    }
};
