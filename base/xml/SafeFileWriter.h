#pragma once
// Replaces a file's contents without ever leaving it half-written: the text goes to a temporary
// file beside it, is flushed to disk, and is renamed over the old file.
#include <string>

class SafeFileWriter
{
public:
    // False when any step fails; the old file then stays as it was.
    static bool replaceFile(const char *path, const std::string &contents);
};
