#pragma once
// Where a line of compiler or linker output points: the "file:line:column" that GCC-style tools
// write, and which kind of toolchain program a program name stands for.
#include <QString>

// The first ':' of the text, or null when it has none.
const char *findColon(const char *text);
// The file starts at the first "/" or "./" that begins the text or follows a blank (else at the
// start) and runs to the next ':'; line and column are -1 when absent. Returns the position after
// the location (after the colon when no line number follows it), or null when there is no ':'
// (the path is then empty) or no text.
const char *parseLocation(const char *text, QString &path, int &line, int &column);
// The Diagnostics::GeneratorID of a program's base name.
int classifyTool(const QString &name);
