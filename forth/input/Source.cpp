#include "Source.h"

#include <forth/core/ForthInterpreter.h>

QString StringSource::interpret(ForthInterpreter &forth, const QString &line)
{
    StringSource source(line.toLatin1());
    // Put back even when a native word's own exception passes through, so no source is left dangling.
    struct Installed {
        ForthInterpreter &forth;
        Source *outer;
        ~Installed() { forth.source = outer; }
    } installed{forth, forth.source};
    forth.source = &source;
    return forth.interpret();
}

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
