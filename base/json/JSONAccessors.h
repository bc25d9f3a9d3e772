#pragma once
// Accessors below a member map or an element vector, with defaults; they never fail.
#include "JSONValue.h"

namespace JSON {

bool isNullObject(const ObjectMap &map);

// Looks up the first component of the path; the rest of the path goes to `rest`.
Value *lookupMember(const ObjectMap &map, const QString &path, QString &rest);

const ObjectMap &memberObject(const ObjectMap &map, const QString &path);
const ArrayVector &memberArray(const ObjectMap &map, const QString &path);
const QString &memberString(const ObjectMap &map, const QString &path);
QString memberString(const ObjectMap &map, const QString &path, const QString &defaultValue);
double memberNumber(const ObjectMap &map, const QString &path);
double memberNumber(const ObjectMap &map, const QString &path, double defaultValue);
bool memberBool(const ObjectMap &map, const QString &path);
bool memberBool(const ObjectMap &map, const QString &path, bool defaultValue);

const ObjectMap &objectAt(const ArrayVector &array, int index);
const ArrayVector &arrayAt(const ArrayVector &array, int index);
const QString &stringAt(const ArrayVector &array, int index);
QString stringAt(const ArrayVector &array, int index, const QString &defaultValue);
double numberAt(const ArrayVector &array, int index);
double numberAt(const ArrayVector &array, int index, double defaultValue);
bool boolAt(const ArrayVector &array, int index);
bool boolAt(const ArrayVector &array, int index, bool defaultValue);

} // namespace JSON
