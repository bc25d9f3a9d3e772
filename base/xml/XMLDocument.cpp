/*
 * Moves XML between text, files and the node tree. Loading runs from load() through loadFile() and
 * read() to parse(), which hands zero-terminated text to XMLParser and takes over the root it
 * returns. Saving renders the tree with XMLWriter, either into a string for an open FILE or
 * straight into an AtomicFile. The document owns the root and the three header strings and frees
 * them in its destructor.
 */
#include "XMLDocument.h"
#include "FileObservations.h"
#include "XMLElement.h"
#include "XMLParser.h"
#include "XMLTextNode.h"
#include "XMLWriter.h"

#include "AtomicFile.h"

#include <QString>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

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
    // Assigned even when the parser fails, so a caller has to look at the return value before
    // relying on the tree.
    root = result;
    return ok;
}

bool XMLDocument::read(FILE *file)
{
    // Only a regular file has a size worth trusting, and even that is a first guess: it may grow.
    struct stat status;
    bool regular = ::fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    // One byte is kept for the terminator. A 10-byte file gets 11 bytes: the first fread fills all
    // 10, the buffer doubles to 22, and the next fread returns 0 and ends the loop.
    size_t capacity = regular && status.st_size > 0 ? size_t(status.st_size) + 1 : 4096;
    if (regular)
        std::rewind(file);
    char *buffer = static_cast<char *>(std::malloc(capacity));
    size_t length = 0;
    while (buffer) {
        length += std::fread(buffer + length, 1, capacity - 1 - length, file);
        if (length < capacity - 1)
            break;
        // realloc leaves the old block alive on failure, so it is freed here and the null pointer
        // ends the loop.
        char *bigger = static_cast<char *>(std::realloc(buffer, capacity * 2));
        if (!bigger)
            std::free(buffer);
        buffer = bigger;
        capacity *= 2;
    }
    if (!buffer || std::ferror(file)) {
        setError("%s", buffer ? "couldn't read file" : "out of memory");
        errorLine = 0;
        std::free(buffer);
        return false;
    }
    buffer[length] = 0;
    const char *text = buffer;
    // A UTF-8 byte order mark is skipped by moving `text`; `buffer` keeps the address that free
    // needs.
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
    FileObservations::note(QString::fromLocal8Bit(path));
    FILE *file = std::fopen(path, "rb");
    if (!file) {
        setError("couldn't read %s", shownName);
        errorLine = 0;
        return false;
    }
    bool ok = read(file);
    // read() knows no file name, so its message is replaced here by one that has it.
    if (std::ferror(file))
        setError("couldn't read %s", shownName);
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
    AtomicFile file(QString::fromLocal8Bit(path));
    // The conditions run in order and stop at the first failure, so commit() is reached only after
    // the writer has succeeded.
    if (!file.open(0666) ||
        !XMLWriter(indent, wrapWidth).write(*this, [&file](const char *bytes, size_t count) {
            return file.write(bytes, count);
        }) ||
        !file.commit()) {
        setError("couldn't write %s", shownName);
        return false;
    }
    return true;
}

// Recursive, one call per node; a node of a kind not listed here yields null and its subtree is
// left out.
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
