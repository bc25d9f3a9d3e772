#include "JSONValue.h"

#include "JSONParser.h"
#include "JSONValueData.h"
#include "FileNameClasses.h"
#include "JSONWriting.h"

namespace JSON {

Value::Value()
{
    new (storage) NullValueData;
}

Value::Value(const QString &text) : Value()
{
    Parser(text).parse(*this);
}

Value::~Value()
{
    data()->~ValueData();
}

void Value::setType(ValueType type)
{
    if (data()->type() == type)
        return;
    switch (type) {
    case Null: emplace<NullValueData>(); break;
    case Object: emplace<ObjectValueData>(); break;
    case Array: emplace<ArrayValueData>(); break;
    case String: emplace<StringValueData>(); break;
    case Number: emplace<NumberValueData>(); break;
    case Boolean: emplace<BooleanValueData>(); break;
    }
}

ValueType Value::type() const { return data()->type(); }
const ObjectMap &Value::toObject() const { return data()->toObject(); }
const ArrayVector &Value::toArray() const { return data()->toArray(); }
const QString &Value::toString() const { return data()->toString(); }
double Value::toNumber() const { return data()->toNumber(); }
bool Value::toBool() const { return data()->toBool(); }
void Value::setMember(const QString &name, const QString &json) { data()->setMember(name, json); }
void Value::sort(LessThan lessThan) { data()->sort(lessThan); }
void Value::collect(const QString &path, ArrayVector &out) const { data()->collect(path, out); }
Value *Value::find(const QString &path) const { return data()->find(path); }

ArrayVector Value::findAll(const QString &path) const
{
    ArrayVector found;
    collect(path, found);
    return found;
}

const ObjectMap &Value::findObject(const QString &path) const
{
    const Value *value = find(path);
    return value ? value->toObject() : emptyObject;
}

const ArrayVector &Value::findArray(const QString &path) const
{
    const Value *value = find(path);
    return value ? value->toArray() : emptyArray;
}

const QString &Value::findString(const QString &path) const
{
    const Value *value = find(path);
    return value ? value->toString() : emptyString;
}

double Value::findNumber(const QString &path) const
{
    const Value *value = find(path);
    return value ? value->toNumber() : 0.0;
}

bool Value::findBool(const QString &path) const
{
    const Value *value = find(path);
    return value && value->toBool();
}

QString Value::toJson(bool compact) const
{
    QString out;
    data()->write(out, compact, 0);
    return out;
}

QString escapeString(const QString &text)
{
    QString out;
    appendEscapedString(out, text);
    return out;
}

} // namespace JSON
