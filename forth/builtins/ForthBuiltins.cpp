/*
 * Fills an interpreter with the dialect's built-in words. The install routine creates the main
 * word list, resets the input state, and then registers words in two stretches, before and after
 * that list enters the search order. A small helper makes each word object through the interpreter
 * and passes it on with its name under one of three kinds: primitive, immediate or plain. The
 * helper holds only a reference, so all lasting state is in the interpreter.
 */
#include "ForthBuiltins.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/core/PCFA.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/words/ArithmeticWords.h>
#include <forth/words/ControlWords.h>
#include <forth/words/DataWords.h>
#include <forth/words/DefinitionWords.h>
#include <forth/words/ExceptionWords.h>
#include <forth/words/FileWords.h>
#include <forth/words/InputWords.h>
#include <forth/words/LocalWords.h>
#include <forth/words/MemoryWords.h>
#include <forth/words/OutputWords.h>
#include <forth/words/SearchOrderWords.h>
#include <forth/words/StackWords.h>

namespace {

// Registers words in the dialect's order, each a new object of its class.
class Registrar
{
public:
    explicit Registrar(ForthInterpreter &forth) : forth(forth) {}

    // The class cannot be deduced from the arguments, so callers name it, as in
    // r.primitive<PPlus>("+"). It must be one that make can build without arguments. QLatin1String
    // wraps the pointer without copying; the callers here pass literals, which live as long as the
    // program.
    template <typename Word> PCFA *primitive(const char *name)
    {
        return forth.addPrimitive(forth.make<Word>(), QLatin1String(name));
    }
    template <typename Word> PCFA *immediate(const char *name)
    {
        return forth.addImmediatePrimitive(forth.make<Word>(), QLatin1String(name));
    }
    template <typename Word> PCFA *plain(const char *name)
    {
        return forth.addPlainPrimitive(forth.make<Word>(), QLatin1String(name));
    }
    // I is found while compiling and is still marked as the primitives are.
    void immediateLoopIndex(const char *name)
    {
        // The flag is ORed in, so the bits set by the registration, whatever they are, stay as
        // they were; a plain assignment would drop them.
        forth.addImmediatePrimitive(forth.make<PI>(), QLatin1String(name))->flags |= PLabel::Primitive;
    }
    void constant(const char *name, qint64 value) { forth.defineConstant(QLatin1String(name), ForthCell(value)); }

private:
    ForthInterpreter &forth;
};

} // namespace

// Run this before interpreting any source. The benchmark does so on each new interpreter, and its
// prelude already needs ":", IMMEDIATE, POSTPONE and "1+" from here.
void ForthBuiltins::install(ForthInterpreter &forth)
{
    Registrar r(forth);
    // The list comes first and its FORTH word second, because the vocabulary field can be filled
    // in only once that word has been registered. The current list is set in between, before the
    // first registration.
    forth.forthWordList = forth.createWordList(nullptr);
    forth.current = forth.forthWordList;
    forth.forthWordList->vocabulary = r.plain<FForth>("FORTH");
    forth.dataRegion = nullptr;
    forth.lastPosition = 0;
    forth.lastLine = 0;
    forth.lastFile = QString();
    forth.toIn = 0;
    // In Forth a zero STATE means interpreting, and a zero >IN is the start of the input buffer.
    forth.state = 0;
    forth.source = nullptr;
    forth.sourceId = 0;

    // Registered before the search order holds anything.
    r.plain<FDefinitions>("DEFINITIONS");
    r.plain<FFind>("FIND");
    r.plain<FForthWordList>("FORTH-WORDLIST");
    r.plain<FGetCurrent>("GET-CURRENT");
    r.plain<FGetOrder>("GET-ORDER");
    r.plain<FSearchWordList>("SEARCH-WORDLIST");
    r.plain<FSetCurrent>("SET-CURRENT");
    r.plain<FSetOrder>("SET-ORDER");
    r.plain<FWordList>("WORDLIST");
    r.plain<FWords>("WORDS");
    r.plain<FAlso>("ALSO");
    r.plain<FOrder>("ORDER");
    r.plain<FOnly>("ONLY");
    r.plain<FPrevious>("PREVIOUS");
    r.plain<FVocabulary>("VOCABULARY");
    r.plain<PDotS>(".S");
    r.immediate<PAhead>("AHEAD");
    r.immediate<PBracketDefined>("[DEFINED]");
    r.immediate<PBracketUndefined>("[UNDEFINED]");
    // The slot and the count change together: one list in slot 0, count 1. Moving a registration
    // across this point changes the search order it runs under.
    forth.searchOrder[0] = forth.forthWordList;
    forth.searchOrderCount = 1;

    // The kind decides what happens inside a definition. In ": BENCH 0 10000000 0 DO I + 3 XOR
    // LOOP ;" the immediate words DO, I, LOOP and ; run while BENCH is being compiled, whereas +
    // and XOR are compiled to run later.
    r.primitive<PStore>("!");
    r.primitive<PTick>("'");
    // Immediate, so that a stack comment such as "( -- primes )" is skipped inside a definition
    // and not compiled.
    r.immediate<PParen>("(");
    r.primitive<PStar>("*");
    r.primitive<PStarSlash>("*/");
    r.primitive<PStarSlashMod>("*/MOD");
    r.primitive<PPlus>("+");
    r.primitive<PPlusStore>("+!");
    r.immediate<PPlusLoop>("+LOOP");
    r.primitive<PComma>(",");
    r.primitive<PMinus>("-");
    r.primitive<PMinusRot>("-ROT");
    r.primitive<PDot>(".");
    r.immediate<PDotQuote>(".\"");
    r.primitive<PSlash>("/");
    r.primitive<PSlashMod>("/MOD");
    r.primitive<PZeroLess>("0<");
    r.primitive<PZeroEquals>("0=");
    r.primitive<POnePlus>("1+");
    r.primitive<POneMinus>("1-");
    r.primitive<PTwoStore>("2!");
    r.primitive<PTwoStar>("2*");
    r.primitive<PTwoSlash>("2/");
    r.primitive<PTwoFetch>("2@");
    r.primitive<PTwoDrop>("2DROP");
    r.primitive<PTwoDup>("2DUP");
    r.primitive<PTwoOver>("2OVER");
    r.primitive<PTwoSwap>("2SWAP");
    r.plain<PColon>(":");
    // Has to run while compiling, since it ends the definition; as an ordinary word it would be
    // compiled into the body.
    r.immediate<PSemicolon>(";");
    r.primitive<PLessThan>("<");
    r.primitive<PEquals>("=");
    r.primitive<PGreaterThan>(">");
    r.primitive<PGreaterEqual>(">=");
    r.plain<PToBody>(">BODY");
    r.primitive<PToNumber>(">NUMBER");
    r.primitive<PToR>(">R");
    r.primitive<PQuestionDup>("?DUP");
    r.primitive<PFetch>("@");
    r.plain<PAbort>("ABORT");
    r.primitive<PAbs>("ABS");
    r.primitive<PAllot>("ALLOT");
    r.primitive<PAnd>("AND");
    r.immediate<PBegin>("BEGIN");
    r.plain<PChar>("CHAR");
    // CHAR+ and CHARS are registered here, but CELLS and CELL+ are not. Programs written for byte
    // addresses must define them, as the benchmark's prelude does with an empty CELLS and a CELL+
    // that stands for 1+.
    r.primitive<PCharPlus>("CHAR+");
    r.primitive<PChars>("CHARS");
    r.plain<PConstant>("CONSTANT");
    r.primitive<PCount>("COUNT");
    r.plain<PCR>("CR");
    r.plain<PCreate>("CREATE");
    r.primitive<PDepth>("DEPTH");
    r.immediate<PDo>("DO");
    r.immediate<PDoes>("DOES>");
    r.primitive<PDrop>("DROP");
    r.primitive<PDup>("DUP");
    r.immediate<PElse>("ELSE");
    r.primitive<PEmit>("EMIT");
    r.primitive<PExecute>("EXECUTE");
    r.immediate<PExit>("EXIT");
    r.plain<PHere>("HERE");
    r.immediateLoopIndex("I");
    r.immediate<PIf>("IF");
    // Not immediate itself: it is used after the closing ; to mark the word just defined, as in ":
    // CELLS ; IMMEDIATE".
    r.plain<PImmediate>("IMMEDIATE");
    r.primitive<PInvert>("INVERT");
    r.immediate<PJ>("J");
    r.immediate<PLeave>("LEAVE");
    r.immediate<PLiteral>("LITERAL");
    r.immediate<PLoop>("LOOP");
    r.primitive<PLShift>("LSHIFT");
    r.primitive<PMax>("MAX");
    r.primitive<PMin>("MIN");
    r.primitive<PMod>("MOD");
    r.primitive<PMove>("MOVE");
    r.primitive<PNegate>("NEGATE");
    r.primitive<POr>("OR");
    r.primitive<POver>("OVER");
    // Runs at compile time to defer the word after it. With ": CELL+ POSTPONE 1+ ; IMMEDIATE",
    // using CELL+ in a later definition puts 1+ into that definition.
    r.immediate<PPostpone>("POSTPONE");
    r.primitive<PRFrom>("R>");
    r.primitive<PRFetch>("R@");
    r.immediate<PRecurse>("RECURSE");
    r.immediate<PRepeat>("REPEAT");
    r.primitive<PRot>("ROT");
    r.primitive<PRShift>("RSHIFT");
    r.immediate<PSQuote>("S\"");
    r.plain<PSpace>("SPACE");
    r.plain<PSpaces>("SPACES");
    r.plain<PState>("STATE");
    r.primitive<PSwap>("SWAP");
    r.immediate<PThen>("THEN");
    r.primitive<PULessThan>("U<");
    r.immediate<PUntil>("UNTIL");
    r.plain<PVariable>("VARIABLE");
    r.immediate<PWhile>("WHILE");
    r.plain<PWord>("WORD");
    r.primitive<PXor>("XOR");
    // Immediate because it must act in the middle of a definition, where it switches back to
    // interpreting.
    r.immediate<PLeftBracket>("[");
    r.immediate<PBracketTick>("[']");
    r.immediate<PBracketChar>("[CHAR]");
    r.immediate<PRightBracket>("]");
    r.immediate<PDotParen>(".(");
    r.primitive<PDotR>(".R");
    r.primitive<PZeroNotEquals>("0<>");
    r.primitive<PZeroGreater>("0>");
    r.primitive<PZeroGreaterEqual>("0>=");
    r.primitive<PTwoToR>("2>R");
    r.primitive<PTwoRFrom>("2R>");
    r.primitive<PTwoRFetch>("2R@");
    r.plain<PColonNoName>(":NONAME");
    r.primitive<PNotEquals>("<>");
    r.immediate<PQuestionDo>("?DO");
    r.immediate<PAgain>("AGAIN");
    r.immediate<PCase>("CASE");
    r.plain<PCompileComma>("COMPILE,");
    r.plain<PConvert>("CONVERT");
    r.immediate<PEndCase>("ENDCASE");
    r.immediate<PEndOf>("ENDOF");
    r.constant("FALSE", 0);
    r.primitive<PNip>("NIP");
    r.immediate<POf>("OF");
    r.plain<PParse>("PARSE");
    r.primitive<PPick>("PICK");
    r.plain<PQuery>("QUERY");
    r.plain<PRefill>("REFILL");
    r.plain<PRestoreInput>("RESTORE-INPUT");
    r.plain<PRoll>("ROLL");
    r.plain<PSaveInput>("SAVE-INPUT");
    r.plain<PSourceId>("SOURCE-ID");
    r.immediate<PTo>("TO");
    // All bits set, so the bitwise words also serve as logical ones: TRUE AND x leaves x, and TRUE
    // INVERT gives 0, which is FALSE.
    r.constant("TRUE", -1);
    r.primitive<PTuck>("TUCK");
    r.primitive<PUGreaterThan>("U>");
    r.plain<PUnused>("UNUSED");
    r.plain<PValue>("VALUE");
    r.primitive<PWithin>("WITHIN");
    r.immediate<PBracketCompile>("[COMPILE]");
    // The C++ escape stands for one character; the Forth name is a single backslash.
    r.immediate<PBackslash>("\\");
    // The three conditional words are immediate so that they can also choose text inside a
    // definition.
    r.immediate<PBracketIf>("[IF]");
    r.immediate<PBracketElse>("[ELSE]");
    r.immediate<PBracketThen>("[THEN]");
    r.primitive<PFloor>("FLOOR");
    r.primitive<PFSin>("FSIN");
    r.primitive<PFCos>("FCOS");
    r.primitive<PFTan>("FTAN");
    // Two objects of one class under two names, so a change to that class affects both (LOCAL) and
    // (TEMP).
    r.plain<PParenLocalParen>("(LOCAL)");
    r.plain<PParenLocalParen>("(TEMP)");
    r.immediate<PLocalsBar>("LOCALS|");
    r.immediate<PTempsBar>("TEMPS|");
    r.plain<FBin>("BIN");
    r.plain<FCloseFile>("CLOSE-FILE");
    r.plain<FCreateFile>("CREATE-FILE");
    r.plain<FDeleteFile>("DELETE-FILE");
    r.plain<FFilePosition>("FILE-POSITION");
    r.plain<FIncludeFile>("INCLUDE-FILE");
    r.plain<FIncluded>("INCLUDED");
    r.plain<FOpenFile>("OPEN-FILE");
    r.plain<FRO>("R/O");
    r.plain<FRW>("R/W");
    r.plain<FReadFile>("READ-FILE");
    r.plain<FReadLine>("READ-LINE");
    r.plain<FRepositionFile>("REPOSITION-FILE");
    r.plain<FResizeFile>("RESIZE-FILE");
    r.plain<FWO>("W/O");
    r.plain<FWriteFile>("WRITE-FILE");
    r.plain<FWriteLine>("WRITE-LINE");
    r.plain<FInclude>("INCLUDE");
    r.plain<PThrow>("THROW");
    r.plain<PCatch>("CATCH");
    // This word and the two after it are not standard Forth names; their classes define what they
    // mean.
    r.plain<PHTMLEscape>("HTML-ESCAPE");
    r.plain<PCommaComma>(",,");
    r.plain<PStringArg>("STRING-ARG");
}
