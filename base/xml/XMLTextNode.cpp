/*
 * One constructor copies its text, the other adopts it; the destructor frees either.
 */
#include "XMLTextNode.h"
#include "XMLStrings.h"

#include <cstdlib>

XMLTextNode::XMLTextNode(const char *value) : text(xmlCopyString(value)) {}

XMLTextNode::XMLTextNode(char *value, std::nullptr_t) : text(value) {}

XMLTextNode::~XMLTextNode()
{
    std::free(text);
}
