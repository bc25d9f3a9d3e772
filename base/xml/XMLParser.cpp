/*
 * Builds an element tree from a zero-terminated text in one forward pass of the cursor p. The loop
 * in run alternates between markup, which consumes one construct opened by "<", and characterData,
 * which moves p to the next "<" or to the end. A start tag pushes its element on open; closing
 * pops it and hangs it on its parent, or stores it in result when it was the root. A step that
 * fails records message and line in the document and ends the run, and the destructor frees what
 * was built so far.
 */
#include "XMLParser.h"
#include "XMLDocument.h"
#include "XMLElement.h"
#include "XMLReferences.h"
#include "XMLStrings.h"
#include "XMLTextNode.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
struct NameTable
{
    // Entry 0 stays false, so a scan over a name stops at the terminating zero without a length
    // check. Bytes from 128 up are false too, which limits names to ASCII.
    bool name[256] = {};
    NameTable()
    {
        for (int c = 0; c < 256; ++c)
            name[c] = (c < 128 && std::isalnum(c)) || c == '-' || c == ':' || c == '_';
    }
};
const NameTable names;

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrower than the name table: digits may continue a name but not begin one, so "h1" passes and
// "1h" does not.
bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == ':' || c == '_';
}

bool onlySpace(const char *begin, const char *end)
{
    for (const char *q = begin; q < end; ++q)
        if (!isSpace(*q))
            return false;
    return true;
}

// The old value goes to std::free, so the field must hold null or memory from the malloc family.
void replaceString(char *&field, const char *begin, size_t length)
{
    std::free(field);
    field = xmlCopyString(begin, length);
}

std::string quotedTag(const char *tag)
{
    return std::string("<") + (tag ? tag : "") + ">";
}
}

XMLParser::XMLParser(XMLDocument &document, const char *text)
    : document(document), text(text), p(text), lineCountedTo(text), line(text && *text == '\n' ? 1 : 0)
{
}

XMLParser::~XMLParser()
{
    // An element is attached to its parent only when it closes, so the entries of open are
    // separate trees and deleting each one frees nothing twice.
    for (XMLElement *element : open)
        delete element;
    delete result;
}

// Counts on from the last position asked for, so a parse searches each stretch for newlines once.
// Positions must be asked in ascending order, as an earlier one gets the line already reached. In
// "<a>", newline, "<b/>" the second "<" is at offset 4 and the newline at offset 3, so the answer
// is 1.
int XMLParser::lineAt(const char *position)
{
    // The counter rises when the scan steps onto a newline; a newline that opens the text is
    // counted at construction.
    if (position > lineCountedTo) {
        const char *end = position + 1;
        for (const char *q = lineCountedTo + 1;
             (q = static_cast<const char *>(std::memchr(q, '\n', size_t(end - q)))) != nullptr; ++q)
            ++line;
        lineCountedTo = position;
    }
    return line;
}

size_t XMLParser::nameLength() const
{
    const unsigned char *q = reinterpret_cast<const unsigned char *>(p);
    while (names.name[*q])
        ++q;
    return size_t(reinterpret_cast<const char *>(q) - p);
}

void XMLParser::skipSpace()
{
    while (isSpace(*p))
        ++p;
}

// Returns false so that callers can return the call itself. The line is that of p at this moment:
// an unclosed comment is reported where it opens, because p has not moved yet.
bool XMLParser::fail(const std::string &message)
{
    document.setError("%s", message.c_str());
    // Nodes count lines from 0; an error names the line as an editor shows it, from 1.
    document.errorLine = lineAt(p) + 1;
    return false;
}

XMLParser::Outcome XMLParser::error(const std::string &message)
{
    fail(message);
    return Outcome::Error;
}

bool XMLParser::run(XMLElement **resultOut)
{
    *resultOut = nullptr;
    skipSpace();
    // Only markup may stand outside the root element: a document is one element, nothing more.
    if (*p && *p != '<')
        return fail("text before the root element");
    while (*p == '<') {
        int lessThanLine = lineAt(p);
        ++p;
        if (markup(lessThanLine) == Outcome::Error || !characterData())
            return false;
    }
    if (!open.empty())
        return fail("element " + quotedTag(open.back()->tagName) + " is not closed");
    if (!result)
        return fail(kNoRootElement);
    *resultOut = result;
    // The tree now belongs to the caller; without this reset the destructor would delete it.
    result = nullptr;
    return true;
}

// Entered with p just past "<". Comments and CDATA sections also begin with "!", so they must be
// recognised before the branch that accepts nothing but a document type.
XMLParser::Outcome XMLParser::markup(int lessThanLine)
{
    if (*p == '?')
        return processingInstruction();
    if (std::strncmp(p, "!--", 3) == 0) {
        const char *begin = p + 3;
        const char *close = std::strstr(begin, "-->");
        if (!close)
            return error("the text ends inside a comment");
        // Comments become nodes only with keepText and inside an element, and are skipped
        // otherwise. CDATA sections are kept whatever keepText says, and their text is copied
        // without decoding references.
        if (document.keepText && !open.empty()) {
            auto *comment = new XMLComment(xmlCopyString(begin, size_t(close - begin)), nullptr);
            comment->line = lessThanLine;
            open.back()->appendChild(comment);
        }
        p = close + 3;
        return Outcome::Continue;
    }
    if (std::strncmp(p, "![CDATA[", 8) == 0) {
        if (open.empty())
            return error("a CDATA section outside the root element");
        p += 8;
        const char *close = std::strstr(p, "]]>");
        if (!close)
            return error("the text ends inside a CDATA section");
        auto *section = new XMLCDATASection(xmlCopyString(p, size_t(close - p)), nullptr);
        section->line = lessThanLine;
        open.back()->appendChild(section);
        p = close + 3;
        return Outcome::Continue;
    }
    if (*p == '!') {
        ++p;
        const char *name = p;
        size_t length = nameLength();
        if (length != 7 || std::strncmp(name, "DOCTYPE", 7) != 0 || !open.empty() || result)
            return error("markup \"<!\" that is no comment, CDATA section or document type before the root element");
        p += length;
        return documentType();
    }
    if (*p == '/')
        return endTag();
    return startTag(lessThanLine);
}

XMLParser::Outcome XMLParser::processingInstruction()
{
    ++p;
    const char *name = p;
    size_t length = nameLength();
    p += length;
    if (length == 0)
        return error("a processing instruction without a name");
    // The length test sets apart names that merely begin with "xml": "xml-stylesheet" has 14
    // characters and is skipped like other instructions.
    if (length == 3 && std::strncmp(name, "xml", 3) == 0)
        return declaration();
    // Other instructions are for other programs: their text is passed over whole.
    const char *close = std::strstr(p, "?>");
    if (!close)
        return error("the text ends inside a processing instruction");
    p = close + 2;
    return Outcome::Continue;
}

// Reads name and quoted value pairs up to "?>". Pairs other than version and encoding must have
// the same form but are dropped. The encoding is just recorded; the parser converts no bytes by
// it.
XMLParser::Outcome XMLParser::declaration()
{
    for (;;) {
        skipSpace();
        if (*p == '?' && p[1] == '>') {
            p += 2;
            return Outcome::Continue;
        }
        if (!*p)
            return error("the text ends inside the XML declaration");
        const char *name = p;
        size_t length = nameLength();
        p += length;
        skipSpace();
        if (length == 0 || *p != '=')
            return error("the XML declaration is not closed by \"?>\"");
        ++p;
        skipSpace();
        char quote = *p;
        if (quote != '"' && quote != '\'')
            return error("a value of the XML declaration is not quoted");
        const char *value = ++p;
        const char *close = std::strchr(p, quote);
        if (!close)
            return error("the text ends inside the XML declaration");
        p = close + 1;
        size_t valueLength = size_t(close - value);
        if (length == 7 && std::strncmp(name, "version", 7) == 0)
            replaceString(document.version, value, valueLength);
        else if (length == 8 && std::strncmp(name, "encoding", 8) == 0)
            replaceString(document.encoding, value, valueLength);
    }
}

XMLParser::Outcome XMLParser::documentType()
{
    skipSpace();
    const char *type = p;
    size_t typeLength = nameLength();
    p += typeLength;
    skipSpace();
    // Only this short form, a name directly followed by ">", sets docType.
    if (*p == '>') {
        replaceString(document.docType, type, typeLength);
        ++p;
        return Outcome::Continue;
    }
    // An external identifier or an internal subset: passed over up to the declaration's own ">".
    bool subset = false;
    for (; *p; ++p) {
        if (*p == '"' || *p == '\'') {
            // A quoted string is jumped over whole, so a ">" or a bracket inside it does not count
            // as structure.
            const char *close = std::strchr(p + 1, *p);
            if (!close)
                break;
            p = close;
        } else if (*p == '[') {
            // Inside the brackets a ">" ends just an inner declaration: in "note [<!ELEMENT note
            // ANY>]>" the first ">" is passed over and the second ends the scan.
            subset = true;
        } else if (*p == ']') {
            subset = false;
        } else if (*p == '>' && !subset) {
            ++p;
            return Outcome::Continue;
        }
    }
    return error("the text ends inside the document type declaration");
}

// Needs at least one open element. Attaching at the close still keeps document order, since the
// parent receives nothing else while this element is open.
void XMLParser::closeInnermost()
{
    XMLElement *element = open.back();
    open.pop_back();
    if (!open.empty()) {
        open.back()->appendChild(element);
    } else {
        delete result;
        result = element;
    }
}

XMLParser::Outcome XMLParser::endTag()
{
    ++p;
    const char *name = p;
    size_t length = nameLength();
    p += length;
    skipSpace();
    if (length == 0)
        return error("an end tag without a name");
    if (open.empty())
        return error("end tag </" + std::string(name, length) + "> without a start tag");
    const char *tag = open.back()->tagName ? open.back()->tagName : "";
    // Without the length test an end tag "ab" would match an open "abc", as strncmp compares just
    // the first two characters.
    if (std::strlen(tag) != length || std::strncmp(tag, name, length) != 0)
        return error("tagName mismatch");
    if (*p != '>')
        return error("end tag </" + std::string(name, length) + "> is not closed by \">\"");
    ++p;
    closeInnermost();
    return Outcome::Continue;
}

XMLParser::Outcome XMLParser::startTag(int lessThanLine)
{
    // Up to 1000 elements may be open at once; the start tag that would open one more fails.
    if (open.size() >= kMaxDepth)
        return error("elements nested too deeply");
    if (open.empty() && result)
        return error("a second element after the root element");
    size_t length = nameLength();
    if (length == 0 || !isNameStart(*p))
        return error("bad tagName");
    char shortTag[64];
    std::string longTag;
    const char *tag = shortTag;
    // Names of up to 63 characters fit the stack buffer with their zero. Longer ones go through a
    // string, so createElement gets terminated text either way.
    if (length < sizeof shortTag) {
        std::memcpy(shortTag, p, length);
        shortTag[length] = 0;
    } else {
        longTag.assign(p, length);
        tag = longTag.c_str();
    }
    p += length;
    skipSpace();
    XMLElement *element = document.createElement(tag);
    element->line = lessThanLine;
    // Pushed before the attributes are read, so that an error return below leaves the element
    // where the destructor finds it.
    open.push_back(element);
    for (;;) {
        char c = *p;
        if (!c)
            return error("the text ends inside the start tag " + quotedTag(element->tagName));
        if (c == '>') {
            ++p;
            return Outcome::Continue;
        }
        if (c == '/') {
            if (p[1] != '>')
                return error("bad tagName");
            p += 2;
            closeInnermost();
            return Outcome::Continue;
        }
        if (!isNameStart(c))
            return error("bad tagName");
        const char *name = p;
        size_t nameLen = nameLength();
        const std::string attribute(name, nameLen);
        p += nameLen;
        skipSpace();
        if (*p != '=')
            return error("attribute " + attribute + " of " + quotedTag(element->tagName) + " has no value");
        ++p;
        skipSpace();
        char quote = *p;
        if (quote != '"' && quote != '\'')
            return error("the value of attribute " + attribute + " of " + quotedTag(element->tagName) +
                         " is not quoted");
        // The value runs to the next quote of the same kind, so the other kind may stand inside
        // it, and so may "<" and ">".
        const char *value = ++p;
        const char *close = std::strchr(p, quote);
        if (!close)
            return error("the text ends inside the value of attribute " + attribute + " of " +
                         quotedTag(element->tagName));
        p = close;
        // Unlike character data, attribute values keep their carriage returns.
        char *decoded = xmlDecodeText(value, p, false);
        ++p;
        skipSpace();
        if (!element->attributeMap.setOwned(name, nameLen, decoded))
            return error("attribute " + attribute + " appears twice in " + quotedTag(element->tagName));
    }
}

bool XMLParser::characterData()
{
    const char *begin = p;
    const char *end = std::strchr(p, '<');
    if (!end)
        end = p + std::strlen(p);
    if (open.empty()) {
        p = end;
        if (onlySpace(begin, end))
            return true;
        // Steps back to the first character that is not space, so that the error names its line
        // and not that of the next "<".
        p = begin;
        while (isSpace(*p))
            ++p;
        return fail(result ? "text after the root element" : "text before the root element");
    }
    // Without keepText the run is passed over undecoded. With it, a run of spaces, or even an
    // empty one between two adjacent tags, is appended as an XMLData too.
    if (document.keepText) {
        auto *data = new XMLData(xmlDecodeText(begin, end, true), nullptr);
        // Asked for the start of the run, before any later position, because lineAt cannot go
        // back.
        data->line = lineAt(begin);
        open.back()->appendChild(data);
    }
    p = end;
    return true;
}
