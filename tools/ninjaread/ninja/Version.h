#pragma once
// The manifest's "ninja_required_version" against the version this reader speaks.
#include <string>

namespace ninja {

extern const char *const readerVersion;

void parseVersion(const std::string &version, int *major, int *minor);
// Warns about an older required version; ends the program on a newer one.
void checkRequiredVersion(const std::string &required);

}  // namespace ninja
