/*
 * The element form passes its attribute's text to the text form, whose null test keeps strtoull
 * from reading a null pointer.
 */
#include "AttributeNumbers.h"
#include "XMLElement.h"

#include <cstdlib>

uint64_t attributeNumber(const char *text)
{
    return text ? std::strtoull(text, nullptr, 0) : 0;
}

uint64_t attributeNumber(const XMLElement *element, const char *name)
{
    return attributeNumber(element->attribute(name));
}
