#pragma once
// Splits a type name with template arguments, for type lookups in XML type descriptions.
#include <QStringList>

// "vector<int, alloc<int> >" gives "vector", "int", " alloc<int> "; a name without "<" gives nothing.
QStringList splitTemplateName(const QString &name);
