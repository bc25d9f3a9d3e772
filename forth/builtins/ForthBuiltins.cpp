#include "ForthBuiltins.h"

#include <forth/core/ForthInterpreter.h>
#include <forth/core/PCFA.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/words/ArithmeticWords.h>
#include <forth/words/ExceptionWords.h>
#include <forth/words/InputWords.h>
#include <forth/words/MemoryWords.h>
#include <forth/words/SearchOrderWords.h>
#include <forth/words/StackWords.h>

namespace {

// Registers words in the dialect's order, each a new object of its class.
class Registrar
{
public:
    explicit Registrar(ForthInterpreter &forth) : forth(forth) {}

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
    void constant(const char *name, qint64 value) { forth.defineConstant(QLatin1String(name), ForthCell(value)); }

private:
    ForthInterpreter &forth;
};

} // namespace

void ForthBuiltins::install(ForthInterpreter &forth)
{
    Registrar r(forth);
    forth.forthWordList = forth.createWordList(nullptr);
    forth.current = forth.forthWordList;
    forth.forthWordList->vocabulary = r.plain<FForth>("FORTH");
    forth.dataRegion = nullptr;
    forth.lastPosition = 0;
    forth.lastLine = 0;
    forth.lastFile = QString();
    forth.toIn = 0;
    forth.state = 0;
    forth.source = nullptr;
    forth.sourceId = 0;

    // Registered before the search order holds anything.
    r.immediate<PBracketDefined>("[DEFINED]");
    r.immediate<PBracketUndefined>("[UNDEFINED]");
    forth.searchOrder[0] = forth.forthWordList;
    forth.searchOrderCount = 1;

    r.primitive<PStore>("!");
    r.primitive<PTick>("'");
    r.immediate<PParen>("(");
    r.primitive<PStar>("*");
    r.primitive<PStarSlash>("*/");
    r.primitive<PStarSlashMod>("*/MOD");
    r.primitive<PPlus>("+");
    r.primitive<PPlusStore>("+!");
    r.primitive<PComma>(",");
    r.primitive<PMinus>("-");
    r.primitive<PMinusRot>("-ROT");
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
    r.primitive<PLessThan>("<");
    r.primitive<PEquals>("=");
    r.primitive<PGreaterThan>(">");
    r.primitive<PGreaterEqual>(">=");
    r.primitive<PToR>(">R");
    r.primitive<PQuestionDup>("?DUP");
    r.primitive<PFetch>("@");
    r.plain<PAbort>("ABORT");
    r.primitive<PAbs>("ABS");
    r.primitive<PAllot>("ALLOT");
    r.primitive<PAnd>("AND");
    r.primitive<PCharPlus>("CHAR+");
    r.primitive<PChars>("CHARS");
    r.primitive<PDepth>("DEPTH");
    r.primitive<PDrop>("DROP");
    r.primitive<PDup>("DUP");
    r.plain<PHere>("HERE");
    r.primitive<PInvert>("INVERT");
    r.primitive<PLShift>("LSHIFT");
    r.primitive<PMax>("MAX");
    r.primitive<PMin>("MIN");
    r.primitive<PMod>("MOD");
    r.primitive<PMove>("MOVE");
    r.primitive<PNegate>("NEGATE");
    r.primitive<POr>("OR");
    r.primitive<POver>("OVER");
    r.primitive<PRFrom>("R>");
    r.primitive<PRFetch>("R@");
    r.primitive<PRot>("ROT");
    r.primitive<PRShift>("RSHIFT");
    r.plain<PState>("STATE");
    r.primitive<PSwap>("SWAP");
    r.primitive<PULessThan>("U<");
    r.plain<PWord>("WORD");
    r.primitive<PXor>("XOR");
    r.immediate<PBracketTick>("[']");
    r.primitive<PZeroNotEquals>("0<>");
    r.primitive<PZeroGreater>("0>");
    r.primitive<PZeroGreaterEqual>("0>=");
    r.primitive<PTwoToR>("2>R");
    r.primitive<PTwoRFrom>("2R>");
    r.primitive<PTwoRFetch>("2R@");
    r.primitive<PNotEquals>("<>");
    r.constant("FALSE", 0);
    r.primitive<PNip>("NIP");
    r.plain<PParse>("PARSE");
    r.primitive<PPick>("PICK");
    r.plain<PQuery>("QUERY");
    r.plain<PRefill>("REFILL");
    r.plain<PRestoreInput>("RESTORE-INPUT");
    r.plain<PRoll>("ROLL");
    r.plain<PSaveInput>("SAVE-INPUT");
    r.plain<PSourceId>("SOURCE-ID");
    r.constant("TRUE", -1);
    r.primitive<PTuck>("TUCK");
    r.primitive<PUGreaterThan>("U>");
    r.plain<PUnused>("UNUSED");
    r.primitive<PWithin>("WITHIN");
    r.immediate<PBracketCompile>("[COMPILE]");
    r.immediate<PBackslash>("\\");
    r.immediate<PBracketIf>("[IF]");
    r.immediate<PBracketElse>("[ELSE]");
    r.immediate<PBracketThen>("[THEN]");
    r.primitive<PFloor>("FLOOR");
    r.primitive<PFSin>("FSIN");
    r.primitive<PFCos>("FCOS");
    r.primitive<PFTan>("FTAN");
    r.plain<PThrow>("THROW");
    r.plain<PCatch>("CATCH");
}
