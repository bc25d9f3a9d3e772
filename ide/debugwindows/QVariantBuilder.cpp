/*
 * Collects the calls of a listing walk into nested variants. The first value placed becomes the
 * root at the bottom of the stack, where result() reads it. A nested structure or array leaves an
 * empty placeholder in its parent and is filled as a separate copy on the stack; closing it writes
 * the copy back.
 */
#include "QVariantBuilder.h"

#include <base/link/ExpressionValue.h>

namespace {
// Only a plain character type, as the type text comes: an array's dimensions or another
// signedness lists the elements.
bool isCharType(const QString &type)
{
    return type == QLatin1String("char") || type == QLatin1String("const char");
}
} // namespace

QVariant QVariantBuilder::valueToVariant(const ExpressionValue &value)
{
    switch (value.kind()) {
    case ExpressionValue::Bool: return QVariant(value.boolValue() != 0);
    case ExpressionValue::Signed: return QVariant(qlonglong(value.toSigned()));
    case ExpressionValue::Unsigned: return QVariant(qulonglong(value.toUnsigned()));
    case ExpressionValue::String: return QVariant(value.text());
    case ExpressionValue::Floating: return QVariant(value.toDouble());
    default: return QVariant();
    }
}

// Answers 3 only for a non-null pointer to plain char, and notes the expression so that addValue
// can recognise its string. A negative answer clears an earlier note.
int QVariantBuilder::isStringType(const QString &expression, const QString &targetType, uint64_t pointer, int &)
{
    return asString(expression, pointer != 0 && isCharType(targetType)) ? 3 : 0;
}

int QVariantBuilder::isCharArrayType(const QString &expression, const QString &type, int &, int &)
{
    return asString(expression, isCharType(type)) ? 3 : 2;
}

bool QVariantBuilder::asString(const QString &expression, bool yes)
{
    stringExpression = yes ? expression : QString();
    return yes;
}

void QVariantBuilder::place(const QVariant &value, const QString &name)
{
    // The root has no parent to hold it, so its name is dropped.
    if (stack.empty()) {
        stack.push_back({value, QString()});
        return;
    }
    QVariant &top = stack.back().value;
    if (top.type() == QVariant::List) {
        // The container is changed as a copy and must be assigned back to the stack.
        QVariantList list = top.toList();
        list.append(value);
        top = list;
    } else {
        // A scalar in place of a structure gives way to the member.
        QVariantMap map = top.toMap();
        map.insert(name, value);
        top = map;
    }
}

void QVariantBuilder::open(const QVariant &empty, const QString &name)
{
    // Must be read before place, which pushes the root itself; a root pushed again here would be
    // filled as a copy.
    const bool root = stack.empty();
    place(empty, name);
    if (!root)
        stack.push_back({empty, name});
}

void QVariantBuilder::close()
{
    // The root stays on the stack for result().
    if (stack.size() <= 1)
        return;
    const Entry finished = stack.back();
    stack.pop_back();
    QVariant &top = stack.back().value;
    if (top.type() == QVariant::List) {
        QVariantList list = top.toList();
        // The placeholder is still the last element, because values listed since then went into
        // the nested container. For {a = 1, b = {2, 3}}, b is first an empty list in the root map
        // and becomes [2, 3] here in the map branch.
        if (!list.isEmpty())
            list.last() = finished.value;
        top = list;
    } else {
        QVariantMap map = top.toMap();
        map.insert(finished.name, finished.value);
        top = map;
    }
}

void *QVariantBuilder::addValue(const QString &name, const QString &expression, const ExpressionValue &value,
                                const QString &, const QString &)
{
    // A value the walk shows as a string comes quoted for display; the page gets its characters.
    const bool shownAsString =
        value.kind() == ExpressionValue::String && !stringExpression.isNull() && expression == stringExpression;
    // The note holds for one value only, whether it matched or not.
    stringExpression = QString();
    place(shownAsString ? QVariant(ExpressionValue::unquotedText(value.text())) : valueToVariant(value), name);
    return nullptr;
}

int QVariantBuilder::beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &,
                                 const QString &, uint32_t)
{
    open(QVariantMap(), name);
    // The handle is unused, as the stack alone tracks the nesting.
    return 0;
}

void QVariantBuilder::endStruct(int)
{
    close();
}

int QVariantBuilder::beginArray(const QString &name, const QString &, const ExpressionValue &, const QString &,
                                const QString &, uint64_t)
{
    open(QVariantList(), name);
    return 0;
}

void QVariantBuilder::endArray(int)
{
    close();
}
