#include "XMLDocument.h"
#include "XMLElement.h"
#include "SafeFileWriter.h"
#include "XMLParser.h"
#include "XMLTextNode.h"
#include "XMLWriter.h"

#include <cstdlib>
#include <cstring>

XMLDocument::XMLDocument(bool keepText) : keepText(keepText) {}

XMLDocument::~XMLDocument()
{
    delete root;
    std::free(docType);
    std::free(version);
    std::free(encoding);
}

XMLElement *XMLDocument::createElement(const char *tag)
{
    return new XMLElement(tag);
}

void XMLDocument::setError(const char *format, const char *argument)
{
    std::snprintf(errorText, sizeof errorText, format, argument);
}

bool XMLDocument::parse(const char *text)
{
    XMLParser parser(*this, text);
    XMLElement *result = nullptr;
    bool ok = parser.run(&result);
    root = result;
    return ok;
}

bool XMLDocument::read(FILE *file)
{
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
        std::rewind(file);
    }
    // The measured size is only a first guess: the file may change or not be seekable.
    size_t capacity = size > 0 ? size_t(size) + 1 : 4096;
    char *buffer = static_cast<char *>(std::malloc(capacity));
    size_t length = 0;
    while (buffer) {
        length += std::fread(buffer + length, 1, capacity - 1 - length, file);
        if (length < capacity - 1)
            break;
        char *bigger = static_cast<char *>(std::realloc(buffer, capacity * 2));
        if (!bigger)
            std::free(buffer);
        buffer = bigger;
        capacity *= 2;
    }
    if (!buffer) {
        setError("%s", "out of memory");
        errorLine = 0;
        return false;
    }
    buffer[length] = 0;
    const char *text = buffer;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0)
        text += 3;
    bool ok = parse(text);
    std::free(buffer);
    return ok;
}

bool XMLDocument::load(const char *path)
{
    return loadFile(path, path);
}

bool XMLDocument::loadFile(const char *path, const char *shownName)
{
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        setError("couldn't read %s", shownName);
        errorLine = 0;
        return false;
    }
    bool ok = read(file);
    std::fclose(file);
    return ok;
}

bool XMLDocument::write(FILE *file, int indentSpaces, int width)
{
    indent = indentSpaces;
    wrapWidth = width;
    std::string text = XMLWriter(indent, wrapWidth).text(*this);
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

bool XMLDocument::save(const char *path, int indentSpaces, int width)
{
    return saveFile(path, path, indentSpaces, width);
}

bool XMLDocument::saveFile(const char *path, const char *shownName, int indentSpaces, int width)
{
    indent = indentSpaces;
    wrapWidth = width;
    if (!SafeFileWriter::replaceFile(path, XMLWriter(indent, wrapWidth).text(*this))) {
        setError("couldn't write %s", shownName);
        return false;
    }
    return true;
}

XMLNode *XMLDocument::importNode(const XMLNode *node, XMLNode *parent)
{
    XMLNode *copy = nullptr;
    if (auto *element = dynamic_cast<const XMLElement *>(node)) {
        XMLElement *elementCopy = createElement(element->tagName);
        element->copyAttributes(elementCopy);
        copy = elementCopy;
    } else if (auto *data = dynamic_cast<const XMLData *>(node)) {
        copy = new XMLData(data->text);
    } else if (auto *comment = dynamic_cast<const XMLComment *>(node)) {
        copy = new XMLComment(comment->text);
    } else if (auto *section = dynamic_cast<const XMLCDATASection *>(node)) {
        copy = new XMLCDATASection(section->text);
    } else {
        return nullptr;
    }
    if (parent)
        parent->appendChild(copy);
    for (const XMLNode *child = node->firstChild; child; child = child->nextSibling)
        importNode(child, copy);
    return copy;
}
