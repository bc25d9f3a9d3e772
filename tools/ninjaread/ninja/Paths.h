#pragma once
// Canonical paths: every path of a manifest is normalised before it names a node.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ninja {

// Rewrites the bytes in place and returns the new length; the slash bits are always 0 here.
size_t normalizePath(char *path, size_t length, uint64_t *slashBits);
void normalizePath(std::string &path, uint64_t *slashBits);

}  // namespace ninja
