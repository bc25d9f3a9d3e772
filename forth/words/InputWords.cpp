/*
 * These words consume the interpreter's current input line: they skip comments, parse names and
 * texts, ask for another line and look names up while parsing. The read position is held both in
 * forth.toIn and in the source, so the comment words set the two together. Parsed names end up as
 * tokens or flags on the data stack, or as items compiled into the open definition.
 */
#include "InputWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/PCFA.h>
#include <forth/core/PCall.h>
#include <forth/core/PLiteralChild.h>
#include <forth/input/ForthParser.h>
#include <forth/input/Source.h>

namespace {

// The entry named by the next word, found through the search order alone; -13 naming it otherwise.
PCFA *parseFoundWord(ForthInterpreter &forth)
{
    const QString name = parseWord(forth, ' ', false, false);
    PCFA *word = forth.findWord(name);
    if (!word)
        throw ForthException(ForthException::UndefinedWord, name);
    return word;
}

bool parseDefined(ForthInterpreter &forth)
{
    return forth.findWord(parseWord(forth, ' ', false, false)) != nullptr;
}

// A delimiter popped as a character code; one beyond a byte matches nothing.
int popDelimiter(ForthInterpreter &forth)
{
    const qint64 code = forth.dataStack.pop().asInteger();
    return code >= 0 && code <= 255 ? int(code) : -1;
}

void endLine(ForthInterpreter &forth, Source &source)
{
    forth.toIn = source.line.size();
    source.position = qint32(forth.toIn);
}

} // namespace

void PParen::execute(ForthInterpreter &forth)
{
    Source &source = forth.input();
    for (;;) {
        // toIn is clamped to the line, as a negative start would make indexOf count from the end.
        // With toIn 12 on a line of 10 characters the search starts at 10 and finds nothing.
        const int close = source.line.indexOf(')', int(qBound(qint64(0), forth.toIn, qint64(source.line.size()))));
        if (close >= 0) {
            forth.toIn = close + 1;
            source.position = close + 1;
            return;
        }
        // The comment runs on over further lines: the rest of this one is used up before the
        // refill, and the loop searches the next from its new toIn.
        endLine(forth, source);
        if (!source.refill(forth))
            throw ForthException(ForthException::UnexpectedEof);
    }
}

void PBackslash::execute(ForthInterpreter &forth)
{
    // The outer loop reads the next line, if the source has one, once this one is used up.
    endLine(forth, forth.input());
}

void PWord::execute(ForthInterpreter &forth)
{
    const int delimiter = popDelimiter(forth);
    forth.dataStack.push(ForthCell(parseWord(forth, delimiter, false, false)));
}

void PParse::execute(ForthInterpreter &forth)
{
    const int delimiter = popDelimiter(forth);
    forth.dataStack.push(ForthCell(parseUntil(forth, delimiter)));
}

void PRefill::execute(ForthInterpreter &forth)
{
    // Success is 1 here, not the -1 that the defined tests below push.
    forth.dataStack.push(ForthCell(forth.input().refill(forth) ? 1 : 0));
}

void PQuery::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Obsolescent);
}

void PSourceId::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.sourceId));
}

void PState::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(forth.state));
}

void PTick::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(parseFoundWord(forth)->cfa());
}

void PBracketTick::execute(ForthInterpreter &forth)
{
    // Checked before parsing, so a refusal leaves the following name unread.
    forth.requireCompiling();
    // The name is looked up now, while compiling; the compiled literal holds the token already
    // found.
    const ForthCell token = parseFoundWord(forth)->cfa();
    forth.compileToken(forth.make<PLiteralChild>(token));
}

void PBracketCompile::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    PCFA *word = parseFoundWord(forth);
    forth.compileToken(forth.make<PCall>(word));
}

void PBracketDefined::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(parseDefined(forth) ? -1 : 0));
}

void PBracketUndefined::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(ForthCell(parseDefined(forth) ? 0 : -1));
}

void PBracketIf::execute(ForthInterpreter &forth)
{
    // Only a cell equal to 0 skips; after any other flag, interpretation simply goes on with the
    // next word.
    if (forth.dataStack.pop().equals(ForthCell(0)))
        skipConditional(forth, 3);
}

void PBracketElse::execute(ForthInterpreter &forth)
{
    // Being interpreted at all means that the part before it was taken, so it skips without
    // testing a flag.
    skipConditional(forth, 1);
}

void PBracketThen::execute(ForthInterpreter &) {}
