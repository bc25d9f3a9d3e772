#pragma once
// A document of the suite's own XML model: parses text into a tree, writes it in a fixed layout,
// and reports failures through errorText and errorLine rather than exceptions.
#include <cstdio>

class XMLElement;
class XMLNode;

class XMLDocument
{
public:
    explicit XMLDocument(bool keepText = false);
    XMLDocument(const XMLDocument &) = delete;
    XMLDocument &operator=(const XMLDocument &) = delete;
    virtual ~XMLDocument();

    // Subclasses make their own element class; the parser and importNode create every element here.
    virtual XMLElement *createElement(const char *tag);

    // Replaces `root` without deleting the old one: callers that parse again keep or free it.
    bool parse(const char *text);
    bool read(FILE *file);
    bool load(const char *path);
    bool write(FILE *file, int indent, int width);
    // Replaces the file only once the whole text is written, so a failed save never truncates it.
    bool save(const char *path, int indent, int width);
    // A deep copy of a node of any document, appended to `parent` when one is given.
    XMLNode *importNode(const XMLNode *node, XMLNode *parent);

    void setError(const char *format, const char *argument);

    int indent = 0;
    int wrapWidth = 0;
    bool keepText;
    char *docType = nullptr;
    char *version = nullptr;
    char *encoding = nullptr;
    XMLElement *root = nullptr;
    char errorText[1024] = {};
    // The line of a parse error counted from 1, as an editor shows it; 0 when no line is at fault.
    int errorLine = 0;

protected:
    // Open with one form of the name and report failures with another (local 8-bit vs Latin-1).
    bool loadFile(const char *path, const char *shownName);
    bool saveFile(const char *path, const char *shownName, int indent, int width);
};
