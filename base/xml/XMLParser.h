#pragma once
// The one-pass, non-validating reader behind XMLDocument::parse: builds the element tree on an
// explicit stack of open elements, so input nesting is bounded by kMaxDepth, not by the C stack.
// A text that is not well-formed XML is an error saying what was wrong, never a partial tree.
#include <cstddef>
#include <string>
#include <vector>

class XMLDocument;
class XMLElement;

class XMLParser
{
public:
    static constexpr size_t kMaxDepth = 1000;
    // The error of a text that holds no element at all.
    static constexpr const char *kNoRootElement = "no root element";

    XMLParser(XMLDocument &document, const char *text);
    ~XMLParser();

    // The root element; false on error, with the document's errorText and errorLine set.
    bool run(XMLElement **result);

private:
    enum class Outcome { Continue, Error };

    int lineAt(const char *position);
    size_t nameLength() const;
    void skipSpace();
    bool fail(const std::string &message);
    Outcome error(const std::string &message);
    Outcome markup(int line);
    Outcome processingInstruction();
    Outcome declaration();
    Outcome documentType();
    Outcome endTag();
    Outcome startTag(int line);
    bool characterData();
    void closeInnermost();

    XMLDocument &document;
    const char *text;
    const char *p;
    const char *lineCountedTo;
    int line = 0;
    std::vector<XMLElement *> open;
    XMLElement *result = nullptr;
};
