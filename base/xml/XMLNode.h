#pragma once
// A node of the suite's own XML tree: owns its children, which are chained through nextSibling.

class XMLNode
{
public:
    XMLNode() = default;
    XMLNode(const XMLNode &) = delete;
    XMLNode &operator=(const XMLNode &) = delete;
    virtual ~XMLNode();

    virtual void appendChild(XMLNode *node);
    virtual void prependChild(XMLNode *node);
    // Unlinks without deleting; the removed node keeps its parent and nextSibling.
    virtual void removeChild(XMLNode *node);
    virtual void replaceChild(XMLNode *oldChild, XMLNode *newChild);
    // Inserts `node` and the siblings chained after it directly behind `after`.
    virtual void insertChild(XMLNode *after, XMLNode *node);

    XMLNode *parent = nullptr;
    XMLNode *nextSibling = nullptr;
    XMLNode *firstChild = nullptr;
    XMLNode *lastChild = nullptr;
    int line = -1;

private:
    XMLNode *previousOf(XMLNode *node) const;
    void findLastChild();
};
