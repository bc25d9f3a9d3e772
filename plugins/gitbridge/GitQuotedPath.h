#pragma once
// File names as git prints them: a name with a quote, a control or a non-ASCII character (and, in
// some listings, a blank) stands in double quotes with C escapes inside.
#include <string>

namespace GitQuotedPath {

// The name itself; a text that is not quoted is returned unchanged.
std::string unquoted(const std::string &text);

} // namespace GitQuotedPath
