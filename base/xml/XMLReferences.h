#pragma once
// Character and entity references of the suite's XML dialect, both directions.
#include <cstddef>
#include <string>

// A malloc'd copy of [begin, end) with references decoded; carriage returns dropped on request.
char *xmlDecodeText(const char *begin, const char *end, bool dropCarriageReturns);
// Appends the text with the five markup characters and every byte outside printable ASCII escaped.
void xmlAppendEscaped(std::string &out, const char *text);
