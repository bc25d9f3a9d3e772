#pragma once
// Turns a debugger listing into one script value: structures become objects with a member per
// field, arrays script arrays, scalars booleans, numbers or strings.
#include "VariableListBuilder.h"

#include "script/ESValue.h"

#include <vector>

class ESContext;

class JavaScriptVariableView : public VariableListBuilder
{
public:
    // Without strings wanted a character pointer is its address; a character array is a string either way.
    explicit JavaScriptVariableView(ESContext *context = nullptr, bool stringsWanted = true)
        : context(context), stringsWanted(stringsWanted)
    {
    }

    // A new walk creating its values in the context.
    void reset(ESContext *context);
    // The newest container, or the root once the walk is complete; undefined before any walk.
    ESValue result() const;
    // Booleans and numbers as such, texts as strings, every other kind undefined.
    static ESValue scriptValueOf(const ExpressionValue &value);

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
        int members;
        ESValue value;
    };
    // Into the newest container: by position in an array, by name in an object.
    void store(const QString &name, const ESValue &value);
    void addChild(const QString &name, const ESValue &container);
    void close();
    // Notes the expression whose value will come as a display string.
    bool asString(const QString &expression, bool yes);

    ESContext *context;
    bool stringsWanted;
    // The expression the walk was just told to show as a string: its value comes quoted for display.
    QString stringExpression;
    // Oldest (the root) first.
    std::vector<Entry> stack;
};
