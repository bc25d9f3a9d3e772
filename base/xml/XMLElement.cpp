/*
 * Implements tree elements and the searches over them. The element frees its own tag string, while
 * the attribute map and the children are released by their own destructors. The searches take the
 * first node of a sibling chain, compare tags through hasTag, and either scan that chain alone or
 * descend through visitChain, which relies on correct parent links to find its way back.
 */
#include "XMLElement.h"
#include "XMLStrings.h"
#include "XMLTextNode.h"

#include <QString>
#include <cstdlib>
#include <cstring>

XMLElement::XMLElement(const char *tag) : tagName(xmlCopyString(tag)) {}

XMLElement::~XMLElement()
{
    std::free(tagName);
}

XMLAttributeMap &XMLElement::attributes()
{
    return attributeMap;
}

void XMLElement::copyAttributes(XMLElement *target) const
{
    for (const auto &entry : attributeMap)
        target->setAttribute(entry.first, entry.second);
}

QString XMLElement::text(const XMLElement *element)
{
    QString result;
    // Just the direct children count: text inside nested elements is not included.
    for (XMLNode *child = element->firstChild; child; child = child->nextSibling)
        if (auto *data = dynamic_cast<XMLData *>(child))
            result += QString::fromLatin1(data->text);
    return result;
}

namespace {
bool hasTag(XMLNode *node, const char *tag, XMLElement **element)
{
    auto *candidate = dynamic_cast<XMLElement *>(node);
    if (!candidate || !candidate->tagName || std::strcmp(candidate->tagName, tag) != 0)
        return false;
    *element = candidate;
    return true;
}

// Depth-first in document order without recursion, so a deep tree cannot exhaust the stack.
template <typename Visit> void visitChain(XMLNode *first, bool recursive, Visit visit)
{
    XMLNode *node = first;
    // The climb must stop at the parent of the starting chain, or the walk would go on into that
    // parent's siblings.
    XMLNode *top = first ? first->parent : nullptr;
    while (node) {
        if (!visit(node))
            return;
        if (recursive && node->firstChild) {
            node = node->firstChild;
            continue;
        }
        // From a(b, c), d the order is a, b, c, d: c has no sibling, so the walk climbs to a,
        // whose sibling is d.
        while (node && !node->nextSibling) {
            node = recursive ? node->parent : nullptr;
            if (node == top)
                node = nullptr;
        }
        if (node)
            node = node->nextSibling;
    }
}
}

XMLElement *XMLElement::findChild(XMLNode *first, const char *tag)
{
    XMLElement *found = nullptr;
    for (XMLNode *node = first; node; node = node->nextSibling)
        if (hasTag(node, tag, &found))
            return found;
    return nullptr;
}

XMLElement *XMLElement::findChildWithFallback(XMLNode *first, XMLNode *second, const char *tag)
{
    XMLElement *found = findChild(first, tag);
    return found ? found : findChild(second, tag);
}

XMLElement *XMLElement::findElement(XMLNode *first, const char *tag, bool recursive)
{
    XMLElement *found = nullptr;
    // Returning false on a match ends the walk, so the first hit in document order wins.
    visitChain(first, recursive, [&](XMLNode *node) { return !hasTag(node, tag, &found); });
    return found;
}

std::vector<XMLElement *> XMLElement::collectElements(XMLNode *first, const char *tag, bool recursive)
{
    std::vector<XMLElement *> result;
    visitChain(first, recursive, [&](XMLNode *node) {
        XMLElement *found = nullptr;
        if (hasTag(node, tag, &found))
            result.push_back(found);
        return true;
    });
    return result;
}
