#pragma once
// Lays a document out as text in the model's fixed format (declaration, document type, tree).
#include <cstddef>
#include <functional>
#include <string>

class XMLDocument;
class XMLElement;
class XMLNode;

class XMLWriter
{
public:
    XMLWriter(int indent, int wrapWidth) : indent(indent), wrapWidth(wrapWidth) {}
    std::string text(const XMLDocument &document);
    // Hands the same text to `sink` in pieces as it is laid out, so that a large document is
    // never held whole; false once the sink fails, after which it is not called again.
    using Sink = std::function<bool(const char *bytes, size_t count)>;
    bool write(const XMLDocument &document, const Sink &sink);

private:
    void layOut(const XMLDocument &document);
    // Passes what is laid out so far to the sink once it makes a piece worth a write.
    void flushFull();
    void spaces(int depth);
    void writeNode(const XMLNode *node, int depth, bool inlineContent);
    void writeElement(const XMLElement *element, int depth, bool inlineContent);
    bool wraps(const XMLElement *element, int depth) const;

    int indent;
    int wrapWidth;
    std::string out;
    const Sink *sink = nullptr;
    bool sinkFailed = false;
};
