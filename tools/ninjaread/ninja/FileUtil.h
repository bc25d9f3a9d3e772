#pragma once
// Whole-file reading and the small file operations of the logs.
#include <cstdint>
#include <cstdio>
#include <string>

namespace ninja {

// 0 on success; the negated error number, with the system's text in `err`, on failure.
int readFile(const std::string &path, std::string &contents, std::string &err);
bool truncateFile(const std::string &path, int64_t size, std::string &err);
void setCloseOnExec(int fd);
// Closes the file when one is open and forgets it.
void closeFile(FILE *&file);
// Puts the temporary file in the path's place, the old file removed first.
bool replaceFile(const std::string &temporary, const std::string &path, std::string &err);

}  // namespace ninja
