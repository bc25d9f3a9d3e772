#pragma once
// The tokens of GDB/MI result lists: blanks (skipped), C strings, integers, result names and the
// punctuation "[]{}=,". One lexer serves all parsing on the GUI thread.
#include <base/link/Lexer.h>

class GDBMIResultLexer : public Lexer
{
public:
    GDBMIResultLexer();
    // Result names never expand.
    QString expandIdentifier(const QString &) override { return QString(); }

    // Made on first use, destroyed at exit.
    static GDBMIResultLexer &instance();
};
