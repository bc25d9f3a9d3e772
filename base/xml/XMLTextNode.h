#pragma once
// The text-carrying nodes of the XML tree: character data, comments and CDATA sections.
#include "XMLNode.h"

#include <cstddef>

// Owns the malloc'd text shared by the three kinds; only the kinds themselves are created.
class XMLTextNode : public XMLNode
{
public:
    ~XMLTextNode() override;
    char *text;

protected:
    explicit XMLTextNode(const char *value);
    // Adopts a malloc'd text.
    XMLTextNode(char *value, std::nullptr_t);
};

class XMLData : public XMLTextNode
{
public:
    explicit XMLData(const char *value) : XMLTextNode(value) {}
    XMLData(char *owned, std::nullptr_t) : XMLTextNode(owned, nullptr) {}
    virtual const char *value() const { return text; }
};

class XMLComment : public XMLTextNode
{
public:
    explicit XMLComment(const char *value) : XMLTextNode(value) {}
    XMLComment(char *owned, std::nullptr_t) : XMLTextNode(owned, nullptr) {}
    virtual const char *value() const { return text; }
};

class XMLCDATASection : public XMLTextNode
{
public:
    explicit XMLCDATASection(const char *value) : XMLTextNode(value) {}
    XMLCDATASection(char *owned, std::nullptr_t) : XMLTextNode(owned, nullptr) {}
    virtual const char *value() const { return text; }
};
