#include "JSONValueData.h"

#include "JSONPath.h"
#include "FileNameClasses.h"
#include "JSONWriting.h"

#include <algorithm>

namespace JSON {

namespace {

// The first match of the path below any of the values, in order.
template <typename Values>
Value *findInAny(const Values &values, const QString &path)
{
    for (const Value *value : values) {
        if (Value *found = value->find(path))
            return found;
    }
    return nullptr;
}

// Brackets around the items; indented output puts each item on a line of its own.
template <typename Iterator, typename WriteItem>
void writeItems(QString &out, bool compact, int indent, const char *brackets, Iterator begin,
                Iterator end, WriteItem writeItem)
{
    if (begin == end) {
        out.append(QLatin1String(brackets));
        return;
    }
    out.append(QLatin1Char(brackets[0]));
    const int inner = compact ? 0 : indent + 1;
    for (Iterator it = begin; it != end; ++it) {
        if (it != begin)
            out.append(QLatin1Char(','));
        if (!compact)
            appendLineBreak(out, 2 * inner);
        writeItem(it, inner);
    }
    if (!compact)
        appendLineBreak(out, 2 * indent);
    out.append(QLatin1Char(brackets[1]));
}

} // namespace

const ObjectMap emptyObject;
const ArrayVector emptyArray;
const QString emptyString;

ValueData::~ValueData() = default;
const ObjectMap &ValueData::toObject() const { return emptyObject; }
const ArrayVector &ValueData::toArray() const { return emptyArray; }
const QString &ValueData::toString() const { return emptyString; }
double ValueData::toNumber() const { return 0.0; }
bool ValueData::toBool() const { return false; }
void ValueData::setMember(const QString &, const QString &) {}
void ValueData::sort(LessThan) {}
void ValueData::collect(const QString &, ArrayVector &) const {}
Value *ValueData::find(const QString &) const { return nullptr; }

void NullValueData::write(QString &out, bool, int) const
{
    out.append(QLatin1String("null"));
}

ObjectValueData::~ObjectValueData()
{
    qDeleteAll(members);
}

void ObjectValueData::insertMember(const QString &name, Value *value)
{
    Value *&slot = members[name];
    delete slot;
    slot = value;
}

void ObjectValueData::setMember(const QString &name, const QString &json)
{
    insertMember(name, new Value(json));
}

Value *ObjectValueData::find(const QString &path) const
{
    if (members.isEmpty())
        return nullptr;
    QString name, rest;
    if (!splitMemberStep(path, name, rest)) {
        if (name == QLatin1String("*"))
            return members.first();
        return members.value(name);
    }
    if (name == QLatin1String("*")) {
        return findInAny(members, rest);
    }
    const Value *member = members.value(name);
    return member ? member->find(rest) : nullptr;
}

void ObjectValueData::collect(const QString &path, ArrayVector &out) const
{
    QString name, rest;
    const bool descend = splitMemberStep(path, name, rest);
    if (name == QLatin1String("*")) {
        for (Value *member : members) {
            if (descend)
                member->collect(rest, out);
            else
                out.append(member);
        }
        return;
    }
    Value *member = members.value(name);
    if (!member)
        return;
    if (descend)
        member->collect(rest, out);
    else
        out.append(member);
}

void ObjectValueData::write(QString &out, bool compact, int indent) const
{
    writeItems(out, compact, indent, "{}", members.cbegin(), members.cend(),
               [&out, compact](ObjectMap::const_iterator it, int inner) {
                   out.append(QLatin1Char('"'));
                   appendEscapedString(out, it.key());
                   out.append(QLatin1String(compact ? "\":" : "\": "));
                   it.value()->data()->write(out, compact, inner);
               });
}

ArrayValueData::~ArrayValueData()
{
    qDeleteAll(elements);
}

void ArrayValueData::sort(LessThan lessThan)
{
    std::sort(elements.begin(), elements.end(), lessThan);
}

Value *ArrayValueData::find(const QString &path) const
{
    QString subscript, rest;
    if (!splitElementStep(path, subscript, rest))
        return nullptr;
    if (subscript == QLatin1String("*")) {
        if (rest.isEmpty())
            return elements.value(0);
        return findInAny(elements, rest);
    }
    const int index = elementIndex(subscript, elements.size());
    if (index < 0)
        return nullptr;
    return rest.isEmpty() ? elements[index] : elements[index]->find(rest);
}

void ArrayValueData::collect(const QString &path, ArrayVector &out) const
{
    QString subscript, rest;
    if (!splitElementStep(path, subscript, rest))
        return;
    auto take = [&](Value *element) {
        if (rest.isEmpty())
            out.append(element);
        else
            element->collect(rest, out);
    };
    if (subscript == QLatin1String("*")) {
        for (Value *element : elements)
            take(element);
        return;
    }
    const int index = elementIndex(subscript, elements.size());
    if (index >= 0)
        take(elements[index]);
}

void ArrayValueData::write(QString &out, bool compact, int indent) const
{
    writeItems(out, compact, indent, "[]", elements.cbegin(), elements.cend(),
               [&out, compact](ArrayVector::const_iterator it, int inner) {
                   (*it)->data()->write(out, compact, inner);
               });
}

void StringValueData::write(QString &out, bool, int) const
{
    out.append(QLatin1Char('"'));
    appendEscapedString(out, text);
    out.append(QLatin1Char('"'));
}

void NumberValueData::write(QString &out, bool, int) const
{
    appendNumber(out, number);
}

void BooleanValueData::write(QString &out, bool, int) const
{
    out.append(QLatin1String(flag ? "true" : "false"));
}

} // namespace JSON
