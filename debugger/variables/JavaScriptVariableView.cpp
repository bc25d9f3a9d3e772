/*
 * Builds one script value while a listing is walked, using a stack of the containers still open. A
 * begin call hangs the new container in its parent and pushes it, values go into the top entry,
 * and an end call writes the member count and pops, except for the root. The string queries note
 * an expression that the next addValue compares with its own, so they must come just before that
 * value. A container needs a context, given at construction or through reset.
 */
#include "JavaScriptVariableView.h"

#include "script/ESContext.h"
#include "script/ESName.h"

namespace {
// Not enumerable, not deletable.
constexpr uint32_t kLengthAttributes = 6;

} // namespace

void JavaScriptVariableView::reset(ESContext *newContext)
{
    context = newContext;
    stack.clear();
    stringExpression = QString();
}

ESValue JavaScriptVariableView::result() const
{
    return stack.empty() ? ESValue() : stack.back().value;
}

ESValue JavaScriptVariableView::scriptValueOf(const ExpressionValue &value)
{
    // Script numbers are doubles, so an integer beyond 2^53 in magnitude can lose its low bits
    // here.
    switch (value.kind()) {
    case ExpressionValue::Bool: return esBoolean(value.boolValue());
    case ExpressionValue::Signed: return esNumberValue(double(value.toSigned()));
    case ExpressionValue::Unsigned: return esNumberValue(double(value.toUnsigned()));
    case ExpressionValue::Floating: return esNumberValue(value.toDouble());
    case ExpressionValue::String: return ESContext::stringValue(value.toString());
    default: return ESValue();
    }
}

void JavaScriptVariableView::store(const QString &name, const ESValue &value)
{
    Entry &entry = stack.back();
    // A second top-level value after a scalar root has nowhere to go.
    if (!entry.value.isObject())
        return;
    ESObjectRecord *container = entry.value.object;
    // The count of members so far is the next array index, so elements must arrive in order; a
    // name such as "[2]" is ignored.
    const ESValue key = context->isArray(container) ? esNumberValue(entry.members) : ESContext::stringValue(name);
    context->put(container, 0, context->toPropertyName(key), &value);
    ++entry.members;
}

void *JavaScriptVariableView::addValue(const QString &name, const QString &expression, const ExpressionValue &value,
                                       const QString &, const QString &)
{
    ESValue v = scriptValueOf(value);
    // The null check matters because a cleared QString compares equal to an empty expression,
    // which would otherwise pass for a noted one.
    if (value.kind() == ExpressionValue::String && !stringExpression.isNull() && expression == stringExpression)
        v = ESContext::stringValue(ExpressionValue::unquotedText(value.toString()));
    // The note is good for one value, matched or not, so it cannot unquote a later one.
    stringExpression = QString();
    if (stack.empty())
        stack.push_back({0, v});
    else
        store(name, v);
    return nullptr;
}

int JavaScriptVariableView::isStringType(const QString &expression, const QString &targetType, uint64_t, int &)
{
    return asString(expression, stringsWanted && isPlainCharacterType(targetType)) ? 3 : 0;
}

int JavaScriptVariableView::isCharArrayType(const QString &expression, const QString &type, int &, int &)
{
    return asString(expression, isPlainCharacterType(type)) ? 3 : 2;
}

bool JavaScriptVariableView::asString(const QString &expression, bool yes)
{
    stringExpression = yes ? expression : QString();
    return yes;
}

void JavaScriptVariableView::addChild(const QString &name, const ESValue &container)
{
    // The parent must be filled before the push: store() writes to the top entry, so the other
    // order would put the container into itself.
    if (!stack.empty())
        store(name, container);
    stack.push_back({0, container});
}

int JavaScriptVariableView::beginStruct(const QString &name, const QString &, const ExpressionValue &,
                                        const QString &, const QString &, uint32_t)
{
    addChild(name, esObjectValue(context->newPlainObject()));
    return 0;
}

int JavaScriptVariableView::beginArray(const QString &name, const QString &, const ExpressionValue &,
                                       const QString &, const QString &, uint64_t)
{
    addChild(name, esObjectValue(context->newArray(0, nullptr)));
    return 0;
}

void JavaScriptVariableView::endStruct(int)
{
    close();
}

void JavaScriptVariableView::endArray(int)
{
    close();
}

void JavaScriptVariableView::close()
{
    if (stack.empty())
        return;
    const Entry &entry = stack.back();
    // Closing a structure with members a, b, c and inner writes 4. The entry is a reference into
    // the stack, so it is read before the pop.
    const ESValue length = esNumberValue(entry.members);
    context->put(entry.value.object, kLengthAttributes, esInternName(QStringLiteral("length")), &length);
    // The root stays: it is the walk's result.
    if (stack.size() >= 2)
        stack.pop_back();
}
