#include "JSONAccessors.h"

#include "JSONPath.h"

namespace JSON {

namespace {

// The value that a member path names: its first step below the map, the rest by `find`.
const Value *memberAt(const ObjectMap &map, const QString &path)
{
    QString rest;
    const Value *member = lookupMember(map, path, rest);
    if (!member || rest.isEmpty())
        return member;
    return member->find(rest);
}

const Value *elementAt(const ArrayVector &array, int index)
{
    return uint(index) < uint(array.size()) ? array[index] : nullptr;
}

bool truthOf(const Value &value)
{
    return value.isBool() ? value.toBool() : value.toNumber() != 0.0;
}

} // namespace

bool isNullObject(const ObjectMap &map)
{
    return &map == &emptyObject;
}

Value *lookupMember(const ObjectMap &map, const QString &path, QString &rest)
{
    QString name;
    splitMemberStep(path, name, rest);
    if (name.isEmpty())
        return nullptr;
    if (name == QLatin1String("*"))
        return map.isEmpty() ? nullptr : map.first();
    return map.value(name);
}

const ObjectMap &memberObject(const ObjectMap &map, const QString &path)
{
    const Value *value = memberAt(map, path);
    return value ? value->toObject() : emptyObject;
}

const ArrayVector &memberArray(const ObjectMap &map, const QString &path)
{
    const Value *value = memberAt(map, path);
    return value ? value->toArray() : emptyArray;
}

const QString &memberString(const ObjectMap &map, const QString &path)
{
    const Value *value = memberAt(map, path);
    return value ? value->toString() : emptyString;
}

QString memberString(const ObjectMap &map, const QString &path, const QString &defaultValue)
{
    const Value *value = memberAt(map, path);
    return value ? value->toString() : defaultValue;
}

double memberNumber(const ObjectMap &map, const QString &path)
{
    return memberNumber(map, path, 0.0);
}

double memberNumber(const ObjectMap &map, const QString &path, double defaultValue)
{
    const Value *value = memberAt(map, path);
    return value ? value->toNumber() : defaultValue;
}

bool memberBool(const ObjectMap &map, const QString &path)
{
    return memberBool(map, path, false);
}

bool memberBool(const ObjectMap &map, const QString &path, bool defaultValue)
{
    const Value *value = memberAt(map, path);
    return value ? value->toBool() : defaultValue;
}

const ObjectMap &objectAt(const ArrayVector &array, int index)
{
    const Value *value = elementAt(array, index);
    return value ? value->toObject() : emptyObject;
}

const ArrayVector &arrayAt(const ArrayVector &array, int index)
{
    const Value *value = elementAt(array, index);
    return value ? value->toArray() : emptyArray;
}

const QString &stringAt(const ArrayVector &array, int index)
{
    const Value *value = elementAt(array, index);
    return value ? value->toString() : emptyString;
}

QString stringAt(const ArrayVector &array, int index, const QString &defaultValue)
{
    const Value *value = elementAt(array, index);
    return value ? value->toString() : defaultValue;
}

double numberAt(const ArrayVector &array, int index)
{
    return numberAt(array, index, 0.0);
}

double numberAt(const ArrayVector &array, int index, double defaultValue)
{
    const Value *value = elementAt(array, index);
    return value ? value->toNumber() : defaultValue;
}

bool boolAt(const ArrayVector &array, int index)
{
    return boolAt(array, index, false);
}

bool boolAt(const ArrayVector &array, int index, bool defaultValue)
{
    const Value *value = elementAt(array, index);
    return value ? truthOf(*value) : defaultValue;
}

} // namespace JSON
