/*
 * Turns a document tree into text by appending to the single buffer `out` while recursing through
 * writeNode and writeElement. The text function leaves `sink` null, so everything gathers in the
 * buffer and is moved out at the end. The write function sets `sink`, and flushFull, run after
 * each node, empties the buffer whenever it has grown to a full piece. Both start by clearing the
 * buffer.
 */
#include "XMLWriter.h"
#include "XMLDocument.h"
#include "XMLElement.h"
#include "XMLReferences.h"
#include "XMLTextNode.h"

#include <cstring>

namespace {
// Large enough that the writes cost little, small enough to stay in the caches.
const size_t pieceSize = 1 << 20;
}

std::string XMLWriter::text(const XMLDocument &document)
{
    out.clear();
    layOut(document);
    return std::move(out);
}

bool XMLWriter::write(const XMLDocument &document, const Sink &to)
{
    out.clear();
    // A piece is flushed only after a node is finished, so the buffer can pass the piece size; the
    // extra quarter leaves room for that without reallocating.
    out.reserve(pieceSize + pieceSize / 4);
    sink = &to;
    sinkFailed = false;
    layOut(document);
    // The last piece is usually smaller than flushFull's threshold and has to be handed over here.
    if (!sinkFailed && !out.empty())
        sinkFailed = !to(out.data(), out.size());
    // The pointer refers to the caller's function and must not outlive this call; null also turns
    // flushing off for a later text().
    sink = nullptr;
    out.clear();
    return !sinkFailed;
}

void XMLWriter::flushFull()
{
    if (!sink || out.size() < pieceSize)
        return;
    if (!sinkFailed)
        sinkFailed = !(*sink)(out.data(), out.size());
    // The buffer is emptied even after a failure, so the rest of the layout does not pile up in
    // memory.
    out.clear();
}

void XMLWriter::layOut(const XMLDocument &document)
{
    if (document.version || document.encoding) {
        out += "<?xml ";
        if (document.version)
            out += std::string(" version=\"") + document.version + "\"";
        if (document.encoding)
            out += std::string(" encoding=\"") + document.encoding + "\"";
        out += " ?>\n";
    }
    if (document.docType)
        out += std::string("<!DOCTYPE ") + document.docType + ">\n";
    if (document.root)
        writeNode(document.root, 0, false);
}

void XMLWriter::spaces(int depth)
{
    if (depth > 0 && indent > 0)
        out.append(size_t(depth) * size_t(indent), ' ');
}

void XMLWriter::writeNode(const XMLNode *node, int depth, bool inlineContent)
{
    if (!inlineContent)
        spaces(depth);
    if (auto *data = dynamic_cast<const XMLData *>(node)) {
        xmlAppendEscaped(out, data->text);
    } else if (auto *comment = dynamic_cast<const XMLComment *>(node)) {
        out += "<!--";
        out += comment->text ? comment->text : "";
        out += "-->";
    } else if (auto *section = dynamic_cast<const XMLCDATASection *>(node)) {
        out += "<![CDATA[";
        out += section->text ? section->text : "";
        out += "]]>";
    } else if (auto *element = dynamic_cast<const XMLElement *>(node)) {
        writeElement(element, depth, inlineContent);
    }
    flushFull();
}

bool XMLWriter::wraps(const XMLElement *element, int depth) const
{
    if (wrapWidth == 0 || element->attributeMap.size() < 2)
        return false;
    // With depth 1, indent 2 and tag "item" the estimate starts at 2 + 4 + 1 = 7. An attribute
    // id="7" adds 2 + 1 + 4 = 7, the 4 being the space, the equals sign and two quotes. The total
    // of 14 wraps at a width of 13 but not of 14. Lengths are taken before escaping.
    long estimate = long(depth) * indent + long(element->tagName ? std::strlen(element->tagName) : 0) + 1;
    for (const auto &entry : element->attributeMap) {
        estimate += long(std::strlen(entry.first)) + long(entry.second ? std::strlen(entry.second) : 0) + 4;
        if (estimate > wrapWidth)
            return true;
    }
    return false;
}

void XMLWriter::writeElement(const XMLElement *element, int depth, bool inlineContent)
{
    const char *tag = element->tagName ? element->tagName : "";
    out += '<';
    out += tag;
    // Inside inline content a line break would sit within the surrounding text's layout, so the
    // width is not even checked.
    bool wrap = !inlineContent && wraps(element, depth);
    for (const auto &entry : element->attributeMap) {
        if (wrap && entry.second) {
            out += '\n';
            spaces(depth + 1);
        } else {
            out += ' ';
        }
        out += entry.first;
        out += "=\"";
        xmlAppendEscaped(out, entry.second);
        out += '"';
    }
    const XMLNode *first = element->firstChild;
    if (!first) {
        out += element->attributeMap.empty() ? "/>" : " />";
    } else {
        out += '>';
        // Text children keep their exact content: added layout would become part of the text.
        bool textFirst = dynamic_cast<const XMLData *>(first) != nullptr;
        bool childrenInline = inlineContent || textFirst || indent == 0;
        if (!childrenInline)
            out += '\n';
        // Inline mode passes down to all descendants once text comes first. A zero indent is not
        // passed on, as spaces() and the final line break already test it.
        for (const XMLNode *child = first; child; child = child->nextSibling)
            writeNode(child, depth + 1, inlineContent || textFirst);
        if (!childrenInline)
            spaces(depth);
        out += "</";
        out += tag;
        out += '>';
    }
    if (indent != 0 && !inlineContent)
        out += '\n';
}
