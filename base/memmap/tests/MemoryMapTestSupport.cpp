/*
 * Turns a document into one string through XMLWriter, so tests can compare whole trees as text.
 */
#include "MemoryMapTestSupport.h"
#include "XMLWriter.h"

std::string documentText(const XMLDocument &document)
{
    return XMLWriter(2, 0).text(document);
}
