#pragma once
// Turns a debugger listing into a script value: a scalar becomes a number, boolean or text, a
// structure or array an object whose members are its listed items.
#include "VariableListBuilder.h"

#include "script/ESValue.h"

#include <vector>

class ESContext;
struct ESObjectRecord;

class JavaScriptVariableView : public VariableListBuilder
{
public:
    explicit JavaScriptVariableView(ESContext *context) : context(context) {}

    // The first value listed at the top level; undefined when there was none.
    ESValue value() const { return result; }
    ESValue scriptValue(const ExpressionValue &value) const;

    void addValue(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                  const QString &extra) override;
    int isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &count) override;
    int isCharArrayType(const QString &expression, const QString &type, int &first, int &count) override;
    int beginStruct(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                    const QString &extra, uint32_t byteSize) override;
    void endStruct(int) override { endGroup(); }
    int beginArray(const QString &name, const QString &expression, const ExpressionValue &value, const QString &type,
                   const QString &extra, uint64_t count) override;
    void endArray(int) override { endGroup(); }
    void end() override { groups.clear(); }

private:
    struct Group
    {
        ESObjectRecord *object;
        int items;
    };
    void store(const QString &name, const ESValue &value);
    void beginGroup(const QString &name);
    void endGroup();

    ESContext *context;
    ESValue result;
    bool haveResult = false;
    std::vector<Group> groups;
};
