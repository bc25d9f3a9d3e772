#pragma once
// One script value: a type code and an 8-byte payload, copied by value.
#include <cstdint>

class QString;
struct ESName;
struct ESObjectRecord;

enum ESValueType : int32_t {
    ESUndefined = 0,
    ESNull = 1,
    ESBoolean = 2,
    ESNumber = 3,
    ESString = 4,
    ESObject = 5,
    ESNoType = 6,
    ESInternedString = 7
};

struct ESValue
{
    ESValueType type = ESUndefined;
    union {
        double number; // also a boolean's payload, 0.0 or 1.0
        QString *string;
        ESObjectRecord *object;
        ESName *name;
    };

    ESValue() : number(0.0) {}

    bool isUndefined() const { return type == ESUndefined; }
    bool isNull() const { return type == ESNull; }
    bool isNumber() const { return type == ESNumber; }
    bool isString() const { return type == ESString || type == ESInternedString; }
    bool isObject() const { return type == ESObject; }
};

inline ESValue esNumberValue(double d)
{
    ESValue v;
    v.type = ESNumber;
    v.number = d;
    return v;
}

inline ESValue esNameValue(ESName *name)
{
    ESValue v;
    v.type = ESInternedString;
    v.name = name;
    return v;
}

inline ESValue esObjectValue(ESObjectRecord *object)
{
    ESValue v;
    v.type = ESObject;
    v.object = object;
    return v;
}

inline ESValue esBoolean(bool b)
{
    ESValue v;
    v.type = ESBoolean;
    v.number = b ? 1.0 : 0.0;
    return v;
}

inline ESValue esNullValue()
{
    ESValue v;
    v.type = ESNull;
    return v;
}

// False only for the boolean true: the negation the machine applies to equality results.
inline ESValue esNot(const ESValue &v)
{
    return esBoolean(!(v.type == ESBoolean && v.number != 0.0));
}

bool esIsFinite(double x);
// Number texts independent of the process locale: "%g" with six significant digits, and the
// nearest double of a decimal text (digits, point, exponent; no sign).
int esFormatG(double d, char *buffer, int size);
double esParseDecimal(const char *begin, const char *end);
double esCopySign(double magnitude, double signSource);

extern const double esNaN;
extern const double esInfinity;
