#pragma once
// The model's string ownership rule in one place: every text that enters the tree is a malloc'd copy.
#include <cstddef>

// A malloc'd NUL-terminated copy; null for null.
char *xmlCopyString(const char *text);
// A malloc'd copy of `length` bytes with a NUL appended.
char *xmlCopyString(const char *text, size_t length);
