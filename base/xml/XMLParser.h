#pragma once
// The one-pass, non-validating reader behind XMLDocument::parse: builds the element tree on an
// explicit stack of open elements, so input nesting is bounded by kMaxDepth, not by the C stack.
#include <cstddef>
#include <vector>

class XMLDocument;
class XMLElement;

class XMLParser
{
public:
    static constexpr size_t kMaxDepth = 1000;

    XMLParser(XMLDocument &document, const char *text);
    ~XMLParser();

    // The top-level element closed last (null when none); false on error, with the document's
    // errorText and errorLine set.
    bool run(XMLElement **result);

private:
    enum class Outcome { Continue, End, Error };

    int lineAt(const char *position);
    size_t nameLength() const;
    void skipSpace();
    bool fail(const char *message);
    Outcome declaration();
    Outcome markup(int line);
    Outcome endTag();
    Outcome startTag(int line);
    void characterData();
    void closeInnermost();

    XMLDocument &document;
    const char *text;
    const char *p;
    const char *lineCountedTo;
    int line = 0;
    std::vector<XMLElement *> open;
    XMLElement *result = nullptr;
};
