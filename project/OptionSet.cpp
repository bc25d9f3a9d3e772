/*
 * Defines the destructor where PropertyValueGroupClass.h is included, since deleting the owned
 * classes needs their full type.
 */
#include "OptionSet.h"

#include "PropertyValueGroupClass.h"

OptionSet::OptionSet(const QString &name) : name(name) {}

OptionSet::~OptionSet() = default;
