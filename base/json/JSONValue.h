#pragma once
// The suite's JSON tree: a value owns one data object of its kind, and objects and
// arrays own their members; path accessors read nested members and never fail.
#include <QMap>
#include <QString>
#include <QVector>

namespace JSON {

enum ValueType { Null = 0, Object = 1, Array = 2, String = 3, Number = 4, Boolean = 5 };

class Value;
class ValueData;

typedef QMap<QString, Value *> ObjectMap;
typedef QVector<Value *> ArrayVector;
// Orders two elements for Value::sort: true when the first goes before the second.
typedef bool (*LessThan)(const Value *, const Value *);

// Shared results for absent members; compare addresses to tell them from empty ones.
extern const ObjectMap emptyObject;
extern const ArrayVector emptyArray;
extern const QString emptyString;

// A JSON value that owns its data and, for objects and arrays, everything below it.
class Value
{
public:
    Value();
    // Parses the text; throws HException on a syntax error.
    explicit Value(const QString &text);
    Value(const Value &) = delete;
    Value &operator=(const Value &) = delete;
    virtual ~Value();

    // Keeps the contents when the kind is unchanged, else starts from an empty value.
    void setType(ValueType type);
    void clear() { setType(Null); }

    ValueType type() const;
    bool isNull() const { return type() == Null; }
    bool isObject() const { return type() == Object; }
    bool isArray() const { return type() == Array; }
    bool isString() const { return type() == String; }
    bool isNumber() const { return type() == Number; }
    bool isBool() const { return type() == Boolean; }

    const ObjectMap &toObject() const;
    const ArrayVector &toArray() const;
    const QString &toString() const;
    double toNumber() const;
    bool toBool() const;

    // Objects only: parses the JSON text and stores it under the name.
    void setMember(const QString &name, const QString &json);
    // Arrays only.
    void sort(LessThan lessThan);

    // Paths: member names, "." between two names, "[index]" or "[*]" for elements.
    void collect(const QString &path, ArrayVector &out) const;
    ArrayVector findAll(const QString &path) const;
    Value *find(const QString &path) const;
    const ObjectMap &findObject(const QString &path) const;
    const ArrayVector &findArray(const QString &path) const;
    const QString &findString(const QString &path) const;
    double findNumber(const QString &path) const;
    bool findBool(const QString &path) const;

    QString toJson(bool compact) const;

private:
    friend class Parser;
    friend class ObjectValueData;
    friend class ArrayValueData;

    // Replaces the data with a new object of the given class (see JSONValueData.h).
    template <typename Data, typename... Arguments>
    Data &emplace(Arguments &&...arguments);
    ValueData *data();
    const ValueData *data() const;

    // The data lives inside the handle, so that a value costs one allocation, not two.
    alignas(void *) unsigned char storage[2 * sizeof(void *)];
};

// The text with JSON string escapes applied, without the surrounding quotation marks.
QString escapeString(const QString &text);

} // namespace JSON
