#pragma once
// The data behind a JSON value, one class per kind. The base answers every question
// with an empty result, so a value of the wrong kind reads as absent.
#include "JSONValue.h"

#include <new>
#include <utility>

namespace JSON {

// The base of the data classes: every answer is the empty one of its kind.
class ValueData
{
public:
    virtual ~ValueData();
    virtual ValueType type() const = 0;
    virtual const ObjectMap &toObject() const;
    virtual const ArrayVector &toArray() const;
    virtual const QString &toString() const;
    virtual double toNumber() const;
    virtual bool toBool() const;
    virtual void setMember(const QString &name, const QString &json);
    virtual void sort(LessThan lessThan);
    virtual void collect(const QString &path, ArrayVector &out) const;
    virtual Value *find(const QString &path) const;
    virtual void write(QString &out, bool compact, int indent) const = 0;
};


// JSON null.
class NullValueData : public ValueData
{
public:
    ValueType type() const override { return Null; }
    void write(QString &out, bool compact, int indent) const override;
};

// An object: owned member values keyed by name, in QString order.
class ObjectValueData : public ValueData
{
public:
    ~ObjectValueData() override;
    ValueType type() const override { return Object; }
    const ObjectMap &toObject() const override { return members; }
    void setMember(const QString &name, const QString &json) override;
    void collect(const QString &path, ArrayVector &out) const override;
    Value *find(const QString &path) const override;
    void write(QString &out, bool compact, int indent) const override;

    // Takes ownership of the value, replacing (and deleting) a member of that name.
    void insertMember(const QString &name, Value *value);

private:
    ObjectMap members;
};

// An array: owned element values in document order.
class ArrayValueData : public ValueData
{
public:
    ~ArrayValueData() override;
    ValueType type() const override { return Array; }
    const ArrayVector &toArray() const override { return elements; }
    void sort(LessThan lessThan) override;
    void collect(const QString &path, ArrayVector &out) const override;
    Value *find(const QString &path) const override;
    void write(QString &out, bool compact, int indent) const override;

    // Takes ownership of the value.
    void append(Value *value) { elements.append(value); }

private:
    ArrayVector elements;
};

// A string.
class StringValueData : public ValueData
{
public:
    StringValueData() = default;
    explicit StringValueData(QString &&text) noexcept : text(std::move(text)) {}
    ValueType type() const override { return String; }
    const QString &toString() const override { return text; }
    void write(QString &out, bool compact, int indent) const override;

private:
    QString text;
};

// A number, always held as a double.
class NumberValueData : public ValueData
{
public:
    explicit NumberValueData(double number = 0.0) noexcept : number(number) {}
    ValueType type() const override { return Number; }
    double toNumber() const override { return number; }
    void write(QString &out, bool compact, int indent) const override;

private:
    double number;
};

// true or false.
class BooleanValueData : public ValueData
{
public:
    explicit BooleanValueData(bool flag = false) noexcept : flag(flag) {}
    ValueType type() const override { return Boolean; }
    bool toBool() const override { return flag; }
    void write(QString &out, bool compact, int indent) const override;

private:
    bool flag;
};

// Each data class has one base without data, so its base sits at the start of the
// object and the value's storage can be read as the base class.
inline ValueData *Value::data()
{
    return std::launder(reinterpret_cast<ValueData *>(storage));
}

inline const ValueData *Value::data() const
{
    return std::launder(reinterpret_cast<const ValueData *>(storage));
}

template <typename Data, typename... Arguments>
Data &Value::emplace(Arguments &&...arguments)
{
    static_assert(sizeof(Data) <= sizeof storage && alignof(Data) <= alignof(void *),
                  "value data must fit in the handle");
    static_assert(noexcept(Data(std::forward<Arguments>(arguments)...)),
                  "the old data is gone before the new is made");
    data()->~ValueData();
    return *new (storage) Data(std::forward<Arguments>(arguments)...);
}

} // namespace JSON
