#pragma once
// Looks at the start of an XML file for its document type or root element without building a
// document. Results live in static buffers (one per pair) until the next call of the same pair.
#include <cstddef>

const char *xmlDocumentType(const char *bytes, size_t length);
// Reads at most the first 1024 bytes; null when the file cannot be opened.
const char *xmlFileDocumentType(const char *path);
const char *xmlRootElementName(const char *bytes, size_t length);
// Reads at most the first 32768 bytes; null when the file cannot be opened.
const char *xmlFileRootElementName(const char *path);
