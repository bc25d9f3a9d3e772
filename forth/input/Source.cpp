#include "Source.h"

#include <forth/core/ForthInterpreter.h>

bool FileSource::refill(ForthInterpreter &forth)
{
    line.clear();
    forth.toIn = 0;
    int c = std::fgetc(file);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n' && c != '\r') {
        line.append(char(c));
        c = std::fgetc(file);
    }
    ++lineNumber;
    position = 0;
    return true;
}
