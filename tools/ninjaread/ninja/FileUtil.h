#pragma once
// Whole-file reading and the small file operations of the logs.
#include <cstdint>
#include <string>

namespace ninja {

// 0 on success; the negated error number, with the system's text in `err`, on failure.
int readFile(const std::string &path, std::string &contents, std::string &err);
bool truncateFile(const std::string &path, int64_t size, std::string &err);
void setCloseOnExec(int fd);

}  // namespace ninja
