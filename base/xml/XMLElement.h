#pragma once
// An element of the suite's XML tree: an owned tag name and its attribute map.
#include "XMLAttributeMap.h"
#include "XMLNode.h"

#include <vector>

class QString;

class XMLElement : public XMLNode
{
public:
    explicit XMLElement(const char *tag);
    ~XMLElement() override;

    virtual XMLAttributeMap &attributes();
    const XMLAttributeMap &attributes() const { return attributeMap; }

    const char *attribute(const char *name) const { return attributeMap.value(name); }
    bool hasAttribute(const char *name) const { return attributeMap.contains(name); }
    void setAttribute(const char *name, const char *value) { attributeMap.set(name, value); }
    // Sets every attribute of this element on the target; the target's others stay.
    void copyAttributes(XMLElement *target) const;

    // Queries over sibling chains; callers usually pass an element's firstChild.
    static QString text(const XMLElement *element);
    static XMLElement *findChild(XMLNode *first, const char *tag);
    static XMLElement *findChildWithFallback(XMLNode *first, XMLNode *second, const char *tag);
    static XMLElement *findElement(XMLNode *first, const char *tag, bool recursive);
    static std::vector<XMLElement *> collectElements(XMLNode *first, const char *tag, bool recursive);

    char *tagName;
    XMLAttributeMap attributeMap;
};
