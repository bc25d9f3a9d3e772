#pragma once
// Interned texts: every property name and every computed string of the engine, shared process-wide.
// Two names are the same name exactly when their records are the same.
#include <QString>
#include <cstdint>

struct ESName
{
    uint32_t index; // position in creation order
    QString text;
    // Number by which compiled code names this record; given on first use in code.
    int32_t codeIndex = -1;
};

ESName *esInternName(const QString &text);
ESName *esNameAt(uint32_t index);
// The record of an interned text, or null; interns nothing, so a lookup of an absent element
// of a huge array costs no memory.
ESName *esFindName(const QString &text);
// The record of the decimal text of i; cached for i up to 1023, remembered beyond.
ESName *esIndexName(unsigned i);
// The same record when the text is already interned, else null; interns nothing.
ESName *esExistingIndexName(unsigned i);
uint32_t esNameCount();
// Compiled code addresses names by 16-bit numbers given out only to names that code uses, so
// the many texts a long-running process computes do not use up that space.
uint32_t esCodeIndex(ESName *name);
ESName *esNameAtCodeIndex(uint32_t codeIndex);
uint32_t esCodeNameCount();
void esPrimeIndexNames();
// Frees every record; run at process exit.
void esReleaseNames();

// Names the engine itself looks up, interned once per process.
struct ESWellKnownNames
{
    ESName *length, *prototype, *nullName, *trueName, *falseName, *eval, *arguments, *callee,
        *constructor, *index, *valueOf, *toString, *message, *fileName, *lineNumber, *sourceLine,
        *name, *anonymous, *globalText, *undefined, *NaN, *Infinity;
};
const ESWellKnownNames &esNames();
