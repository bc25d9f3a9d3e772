#pragma once
// Lays a document out as text in the model's fixed format (declaration, document type, tree).
#include <string>

class XMLDocument;
class XMLElement;
class XMLNode;

class XMLWriter
{
public:
    XMLWriter(int indent, int wrapWidth) : indent(indent), wrapWidth(wrapWidth) {}
    std::string text(const XMLDocument &document);

private:
    void spaces(int depth);
    void writeNode(const XMLNode *node, int depth, bool inlineContent);
    void writeElement(const XMLElement *element, int depth, bool inlineContent);
    bool wraps(const XMLElement *element, int depth) const;

    int indent;
    int wrapWidth;
    std::string out;
};
