/*
 * Opens, fills and closes colon definitions. The opening words set forth.definition, switch to
 * compiling and push a colon-sys; the words in between append items; the semicolon pops the
 * colon-sys, seals the definition and returns to interpreting. State and open definition are
 * separate things: the bracket words change only the state, so a definition stays open while code
 * inside it is interpreted.
 */
#include "DefinitionWords.h"
#include "ControlEntries.h"
#include "OutputWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/PBranch.h>
#include <forth/core/PCFA.h>
#include <forth/core/PCall.h>
#include <forth/core/PLiteralChild.h>
#include <forth/input/ForthParser.h>

namespace {

void beginDefinition(ForthInterpreter &forth, PCFA *definition)
{
    forth.definition = definition;
    forth.state = 1;
    // Saved before the colon-sys is pushed, so the snapshot holds what was there before the
    // definition.
    forth.controlStackBeforeDefinition = forth.controlStack.saved();
    forth.controlStack.push(std::make_unique<CSColonSys>());
}

// The first UTF-16 unit of the next word, case kept; 0 at the end of the line.
ushort parseCharacter(ForthInterpreter &forth)
{
    const QString word = parseWord(forth, ' ', false, true);
    return word.isEmpty() ? 0 : word.at(0).unicode();
}

} // namespace

void PColon::execute(ForthInterpreter &forth)
{
    forth.sealDefinition();
    beginDefinition(forth, forth.make<PColonChild>(parseWord(forth, ' ', true, false)));
}

void PSemicolon::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    // An IF still open leaves its orig above the colon-sys, and the mismatch is thrown before the
    // definition is sealed or entered.
    popEntry<CSColonSys>(forth.controlStack, "no <colon-sys> on control stack; unterminated control structure?");
    forth.controlStackBeforeDefinition.reset();
    forth.enteredAtDoes.reset();
    PCFA *definition = forth.definition;
    definition->seal();
    // A nameless definition cannot be found by name, so its token goes on the stack instead.
    if (dynamic_cast<PColonNonameChild *>(definition))
        forth.dataStack.push(definition->cfa());
    else
        forth.defineWord(definition);
    forth.locals = nullptr;
    forth.state = 0;
}

void PColonNoName::execute(ForthInterpreter &forth)
{
    forth.sealDefinition();
    beginDefinition(forth, forth.make<PColonNonameChild>(QStringLiteral("(NONAME-CHILD)")));
}

void PRecurse::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    // Calls the definition directly, since its name is not entered until the semicolon. After
    // DOES> this is the part behind DOES>.
    forth.compileToken(forth.make<PCall>(forth.definition));
}

void PExit::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    PCFA *definition = forth.definition;
    // The first EXIT makes the label and later ones in the same definition reuse it.
    if (!definition->finalWord)
        definition->finalWord = forth.make<PLabel>();
    forth.compileToken(forth.make<PBranch>(static_cast<PLabel *>(definition->finalWord)));
}

void PImmediate::execute(ForthInterpreter &forth)
{
    if (!forth.definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    forth.definition->flags |= PLabel::Immediate;
}

void PLeftBracket::execute(ForthInterpreter &forth)
{
    forth.requireCompiling();
    forth.state = 0;
}

void PRightBracket::execute(ForthInterpreter &forth)
{
    forth.state = 1;
}

void PPostpone::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const QString name = parseWord(forth, ' ', false, false);
    // The name is resolved now, so a later word of the same name does not change what is
    // postponed.
    PCFA *word = forth.findWord(name);
    if (!word)
        throw ForthException(ForthException::UndefinedWord, name);
    forth.compileToken(forth.make<PPostponeRun>(word));
}

void PCompileComma::execute(ForthInterpreter &forth)
{
    pcode *word = forth.dataStack.pop().asWord();
    forth.compileToken(forth.make<PCall>(word));
}

void PExecute::execute(ForthInterpreter &forth)
{
    // The token is off the stack before the word runs, so the word sees the cells below it.
    forth.runCode(forth.dataStack.pop().asWord());
}

void PLiteral::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    // With [ 2 3 + ] LITERAL the sum is worked out during compilation and 5 is compiled as one
    // item.
    forth.compileToken(forth.make<PLiteralChild>(forth.dataStack.pop()));
}

void PSQuote::execute(ForthInterpreter &forth)
{
    if (forth.state == 0) {
        forth.dataStack.push(ForthCell(parseUntil(forth, '"')));
        return;
    }
    forth.requireOpenDefinition();
    forth.compileToken(forth.make<PLiteralChild>(ForthCell(parseUntil(forth, '"'))));
}

void PDotQuote::execute(ForthInterpreter &forth)
{
    forth.requireCompiling();
    forth.compileToken(forth.make<PLiteralChild>(ForthCell(parseUntil(forth, '"'))));
    forth.compileToken(forth.make<PDot>());
}

void PChar::execute(ForthInterpreter &forth)
{
    const ushort character = parseCharacter(forth);
    // At the end of the line the number 0 is pushed, not a string.
    if (character == 0)
        forth.dataStack.push(ForthCell(0));
    else
        forth.dataStack.push(ForthCell(QString(QChar(character))));
}

void PBracketChar::execute(ForthInterpreter &forth)
{
    forth.requireCompiling();
    // Compiles the unit's number, 65 for A, or 0 at the end of the line.
    forth.compileToken(forth.make<PLiteralChild>(ForthCell(qint64(parseCharacter(forth)))));
}
