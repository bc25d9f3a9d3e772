/*
 * Builds a script value from the callbacks of a variable listing. Each value, structure or array
 * passes through store, which puts it into the innermost open group or, with no group open, keeps
 * it as the result. The groups vector is the stack of open objects, pushed by beginGroup and
 * popped by endGroup. Closing the listing empties the stack but keeps the result.
 */
#include "JavaScriptVariableView.h"

#include "TextVariableView.h"

#include "script/ESContext.h"

#include <QRegularExpression>

ESValue JavaScriptVariableView::scriptValue(const ExpressionValue &value) const
{
    switch (value.kind()) {
    case ExpressionValue::Bool: return esBoolean(value.boolValue());
    // Script numbers are doubles, so integers are exact up to 2^53 in magnitude and rounded beyond
    // it.
    case ExpressionValue::Signed: return esNumberValue(double(value.toSigned()));
    case ExpressionValue::Unsigned: return esNumberValue(double(value.toUnsigned()));
    case ExpressionValue::Floating: return esNumberValue(value.toDouble());
    case ExpressionValue::None: return ESValue();
    default: return ESContext::stringValue(value.toString());
    }
}

void JavaScriptVariableView::store(const QString &name, const ESValue &value)
{
    if (groups.empty()) {
        if (!haveResult) {
            result = value;
            haveResult = true;
        }
        return;
    }
    Group &group = groups.back();
    // Array elements are numbered as script arrays are; members keep their names.
    QString key = name;
    static const QRegularExpression element(QStringLiteral("^\\[(\\d+)\\]$"));
    const auto match = element.match(name);
    // The element "[3]" gets the key "3". An item with no name gets its position in the group, so
    // after two earlier items it becomes "2"; that is why named items are counted as well.
    if (match.hasMatch() || key.isEmpty())
        key = match.hasMatch() ? match.captured(1) : QString::number(group.items);
    ++group.items;
    context->put(group.object, 0, context->toPropertyName(ESContext::stringValue(key)), &value);
}

void JavaScriptVariableView::addValue(const QString &name, const QString &, const ExpressionValue &value,
                                      const QString &, const QString &)
{
    store(name, scriptValue(value));
}

int JavaScriptVariableView::isStringType(const QString &, const QString &targetType, uint64_t, int &)
{
    return TextVariableView::isCharacterType(targetType) ? 3 : 0;
}

int JavaScriptVariableView::isCharArrayType(const QString &, const QString &type, int &, int &)
{
    return TextVariableView::isCharacterType(type) ? 3 : 2;
}

void JavaScriptVariableView::beginGroup(const QString &name)
{
    ESObjectRecord *object = context->newPlainObject();
    // The object goes into its parent before it is pushed; after the push, store would put it into
    // itself. The parent holds the same object, so members added later show up there.
    store(name, esObjectValue(object));
    groups.push_back({object, 0});
}

int JavaScriptVariableView::beginStruct(const QString &name, const QString &, const ExpressionValue &,
                                        const QString &, const QString &, uint32_t)
{
    beginGroup(name);
    return 0;
}

int JavaScriptVariableView::beginArray(const QString &name, const QString &, const ExpressionValue &,
                                       const QString &, const QString &, uint64_t)
{
    beginGroup(name);
    return 0;
}

void JavaScriptVariableView::endGroup()
{
    if (!groups.empty())
        groups.pop_back();
}
