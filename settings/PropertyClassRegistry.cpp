/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "PropertyClassRegistry.h"

PropertyClassRegistry::~PropertyClassRegistry() = default;
