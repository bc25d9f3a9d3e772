#pragma once
// Quoting of paths for the shells that run commands.
#include <string>

namespace ninja {

// Appends the input, between single quotes unless it is made only of safe characters.
void shellQuote(const std::string &input, std::string &result);
// Appends the input, double-quoted for a Windows command line when it holds a space or quote.
void windowsQuote(const std::string &input, std::string &result);

}  // namespace ninja
