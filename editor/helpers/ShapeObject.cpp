/*
 * Anchors the class here: the destructor is its only virtual function not defined inline.
 */
#include "ShapeObject.h"

ShapeObject::~ShapeObject() = default;
