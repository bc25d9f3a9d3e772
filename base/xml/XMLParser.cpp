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

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == ':' || c == '_';
}

// True for the empty name and every leading part of `word`.
bool isLeadingPart(const char *name, size_t length, const char *word)
{
    return length <= std::strlen(word) && std::strncmp(name, word, length) == 0;
}

void replaceString(char *&field, const char *begin, size_t length)
{
    std::free(field);
    field = xmlCopyString(begin, length);
}
}

XMLParser::XMLParser(XMLDocument &document, const char *text)
    : document(document), text(text), p(text), lineCountedTo(text)
{
}

XMLParser::~XMLParser()
{
    for (XMLElement *element : open)
        delete element;
    delete result;
}

int XMLParser::lineAt(const char *position)
{
    // The counter rises when the scan steps onto a newline, so the first character never counts.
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

bool XMLParser::fail(const char *message)
{
    document.setError("%s", message);
    document.errorLine = lineAt(p);
    return false;
}

bool XMLParser::run(XMLElement **resultOut)
{
    *resultOut = nullptr;
    skipSpace();
    while (*p == '<') {
        int lessThanLine = lineAt(p);
        ++p;
        Outcome outcome = markup(lessThanLine);
        if (outcome == Outcome::Error)
            return false;
        if (outcome == Outcome::End)
            break;
        characterData();
    }
    *resultOut = result;
    result = nullptr;
    return true;
}

XMLParser::Outcome XMLParser::markup(int lessThanLine)
{
    if (*p == '?') {
        ++p;
        const char *name = p;
        size_t length = nameLength();
        p += length;
        if (isLeadingPart(name, length, "xml"))
            return declaration();
        skipSpace();
        return Outcome::Continue;
    }
    if (*p == '!' && p[1] == '-' && p[2] == '-') {
        const char *begin = p + 3;
        const char *close = std::strstr(begin, "-->");
        if (!close)
            return Outcome::End;
        if (document.keepText && !open.empty()) {
            auto *comment = new XMLComment(xmlCopyString(begin, size_t(close - begin)), nullptr);
            comment->line = lessThanLine;
            open.back()->appendChild(comment);
        }
        p = close + 3;
        return Outcome::Continue;
    }
    if (*p == '!' && p[1] == '-' && p[2]) {
        p += 2;
        return Outcome::Continue;
    }
    if (*p == '!') {
        ++p;
        const char *name = p;
        size_t length = nameLength();
        p += length;
        skipSpace();
        if (length == 0) {
            // "<![CDATA[": step over "[", the word and the second "[".
            if (*p)
                ++p;
            p += nameLength();
            skipSpace();
            if (*p)
                ++p;
            const char *close = std::strstr(p, "]]>");
            if (!close)
                return Outcome::End;
            if (!open.empty()) {
                auto *section = new XMLCDATASection(xmlCopyString(p, size_t(close - p)), nullptr);
                section->line = lessThanLine;
                open.back()->appendChild(section);
            }
            p = close + 3;
        } else if (isLeadingPart(name, length, "DOCTYPE")) {
            const char *type = p;
            size_t typeLength = nameLength();
            p += typeLength;
            skipSpace();
            if (*p == '>') {
                replaceString(document.docType, type, typeLength);
                ++p;
            }
        }
        return Outcome::Continue;
    }
    if (*p == '/')
        return endTag();
    return startTag(lessThanLine);
}

XMLParser::Outcome XMLParser::declaration()
{
    for (;;) {
        skipSpace();
        const char *name = p;
        size_t length = nameLength();
        p += length;
        skipSpace();
        if (!*p)
            return Outcome::Continue;
        if (*p == '?') {
            ++p;
            if (*p == '>')
                ++p;
            return Outcome::Continue;
        }
        if (*p != '=') {
            // Malformed ("<?xml version='1'>"): a ">" ends it, anything else is stepped over.
            if (length == 0 && *p++ == '>')
                return Outcome::Continue;
            continue;
        }
        ++p;
        skipSpace();
        char quote = *p;
        if (quote != '"' && quote != '\'')
            return Outcome::End;
        const char *value = ++p;
        while (*p && *p != quote)
            ++p;
        size_t valueLength = size_t(p - value);
        if (*p)
            ++p;
        if (length == 7 && std::strncmp(name, "version", 7) == 0)
            replaceString(document.version, value, valueLength);
        else if (length == 8 && std::strncmp(name, "encoding", 8) == 0)
            replaceString(document.encoding, value, valueLength);
    }
}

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
    if (*p == '>') {
        ++p;
        if (!open.empty())
            closeInnermost();
        return Outcome::Continue;
    }
    const char *name = p;
    size_t length = nameLength();
    p += length;
    skipSpace();
    if (open.empty()) {
        if (*p == '>')
            ++p;
        return Outcome::Continue;
    }
    const char *tag = open.back()->tagName ? open.back()->tagName : "";
    if (std::strncmp(tag, name, length) != 0) {
        fail("tagName mismatch");
        return Outcome::Error;
    }
    if (*p == '>') {
        ++p;
        closeInnermost();
    }
    return Outcome::Continue;
}

XMLParser::Outcome XMLParser::startTag(int lessThanLine)
{
    if (open.size() >= kMaxDepth) {
        fail("elements nested too deeply");
        return Outcome::Error;
    }
    size_t length = nameLength();
    char shortTag[64];
    std::string longTag;
    const char *tag = shortTag;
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
    open.push_back(element);
    for (;;) {
        char c = *p;
        if (!c)
            return Outcome::Continue;
        if (c == '>') {
            ++p;
            return Outcome::Continue;
        }
        if (c == '/')
            return endTag();
        if (!isNameStart(c)) {
            fail("bad tagName");
            return Outcome::Error;
        }
        const char *name = p;
        size_t nameLen = nameLength();
        p += nameLen;
        skipSpace();
        if (*p != '=')
            continue;
        ++p;
        skipSpace();
        char quote = *p;
        if (quote != '"' && quote != '\'')
            continue;
        const char *value = ++p;
        const char *close = std::strchr(p, quote);
        p = close ? close : p + std::strlen(p);
        char *decoded = xmlDecodeText(value, p, false);
        if (*p)
            ++p;
        skipSpace();
        open.back()->attributeMap.setOwned(name, nameLen, decoded);
    }
}

void XMLParser::characterData()
{
    const char *begin = p;
    const char *end = std::strchr(p, '<');
    if (!end)
        end = p + std::strlen(p);
    if (document.keepText && !open.empty()) {
        auto *data = new XMLData(xmlDecodeText(begin, end, true), nullptr);
        data->line = lineAt(begin);
        open.back()->appendChild(data);
    }
    p = end;
}
