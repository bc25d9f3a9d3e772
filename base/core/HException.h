#pragma once
// The framework's general exception: the one failure channel of engines and readers.
// Thrown by value with its complete text; boundaries catch by reference and show `message`.
#include <string>

class HException
{
public:
    HException(const std::string &text);
    HException(const char *text);
    // Parse errors: the text followed by " line: L column: C".
    HException(const std::string &text, int line, int column);
    HException(const HException &other) = default;
    HException &operator=(const HException &other) = default;
    virtual ~HException();

    std::string message;
};
