/*
 * Supplies the global values and functions of script, and runs further source text from inside a
 * running script. Both eval and load end in evaluateNested, which limits the depth through
 * m_nesting and restores the context's file name and source text. The host can also call loadFile
 * and loadFromDirectories directly, and then reads the outcome from the completion.
 */
#include "ESNativeGlobal.h"

#include "ESBuiltinMembers.h"
#include "ESNativeError.h"
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESException.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <QFile>
#include <cmath>

namespace {

enum { Eval = 1, ParseInt, ParseFloat, IsNaN, IsFinite, Load };

const ESBuiltinMember members[] = {
    {"eval", 1, Eval},         {"parseInt", 2, ParseInt}, {"parseFloat", 1, ParseFloat},
    {"isNaN", 1, IsNaN},       {"isFinite", 1, IsFinite}, {"load", 1, Load},
};

// The first piece of the text between space characters (only U+0020 separates).
QString firstWord(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// Without a radix the prefix decides: "0x1F" is read in base 16 as 31, "017" in base 8 as 15, and
// "42" in base 10. An empty text gives NaN because toInt reports failure.
ESValue parseInt(ESContext *context, const ESValue &string, const ESValue &radixValue)
{
    const QString word = firstWord(context->toString(string, 10));
    int radix;
    if (radixValue.isUndefined())
        radix = word.startsWith(QLatin1String("0x")) ? 16 : word.startsWith(QLatin1Char('0')) ? 8 : 10;
    else
        radix = int32_t(context->toUint32(radixValue));
    // QString::toInt accepts bases 2 to 36, and 0, with which it picks the base from the prefix
    // itself.
    if (radix != 0 && (radix < 2 || radix > 36))
        return esNumberValue(esNaN);
    bool ok = false;
    const int value = word.toInt(&ok, radix);
    return esNumberValue(ok ? value : esNaN);
}

ESValue parseFloat(ESContext *context, const ESValue &string)
{
    bool ok = false;
    const float value = firstWord(context->toString(string, 10)).toFloat(&ok);
    return esNumberValue(ok ? double(value) : esNaN);
}

} // namespace

void ESNativeGlobal::setUp(ESContext *context)
{
    const ESWellKnownNames &names = esNames();
    const ESValue nan = esNumberValue(esNaN), infinity = esNumberValue(esInfinity), undefined;
    context->put(context->globalObject, ESAttribute::DontEnum, names.NaN, &nan);
    context->put(context->globalObject, ESAttribute::DontEnum, names.Infinity, &infinity);
    context->put(context->globalObject, ESAttribute::DontEnum, names.undefined, &undefined);
    esDefineMembers(context, context->globalObject, this, "", members);
}

void ESNativeGlobal::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    // Copied out first, because argv[0] is also where the result goes. That slot has to be
    // writable even when argc is 0.
    const ESValue x = esArgument(argc, argv, 0);
    switch (function->memberId) {
    case Eval:
        argv[0] = eval(context, x);
        return;
    case ParseInt:
        argv[0] = parseInt(context, x, esArgument(argc, argv, 1));
        return;
    case ParseFloat:
        argv[0] = parseFloat(context, x);
        return;
    case IsNaN:
        argv[0] = esBoolean(std::isnan(context->numberValue(x)));
        return;
    case IsFinite:
        argv[0] = esBoolean(esIsFinite(context->numberValue(x)));
        return;
    case Load:
        argv[0] = load(context, x);
        return;
    default:
        esBadCall(context);
    }
}

ESObjectRecord *ESNativeGlobal::construct(ESContext *context, ESObjectRecord *, int, ESValue *)
{
    esBadConstruct(context);
}

ESValue ESNativeGlobal::eval(ESContext *context, ESValue x)
{
    // Works on the method's own copy of x, so the caller's value is untouched. Anything that is
    // not a string afterwards is returned without being run.
    context->primitiveValue(&x);
    if (!x.isString())
        return x;
    ESCompletion completion;
    evaluateNested(context, &completion, QString(), context->toString(x, 10), "eval");
    return completion.status == ESCompletion::Normal ? completion.value : ESValue();
}

// Answers false only when no file could be opened. An error thrown by the loaded text goes on to
// the calling script as an exception.
ESValue ESNativeGlobal::load(ESContext *context, const ESValue &fileName)
{
    ESCompletion completion;
    if (!loadFromDirectories(context, context->toString(fileName, 10), &completion))
        return esBoolean(false);
    if (completion.status == ESCompletion::Thrown)
        throw ESException(completion.value);
    return esBoolean(true);
}

// Tries the name as given, then each directory in the order added. The first file that opens ends
// the search, even if its text then throws.
bool ESNativeGlobal::loadFromDirectories(ESContext *context, const QString &name, ESCompletion *completion)
{
    if (loadFile(context, name, completion))
        return true;
    for (const QString &directory : m_loadDirectories)
        if (loadFile(context, directory + QLatin1Char('/') + name, completion))
            return true;
    return false;
}

// The return value says whether the file opened, not whether its text ran well; that is in the
// completion.
bool ESNativeGlobal::loadFile(ESContext *context, const QString &path, ESCompletion *completion)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The text ends at the first NUL byte, so reading stops there; a device that never ends
    // (/dev/zero, /dev/urandom) stops as well, or meets the text length bound.
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(65536);
        // An empty chunk means the end of the file or a read error; either way the text read so
        // far is run.
        if (chunk.isEmpty())
            break;
        const int nul = chunk.indexOf('\0');
        bytes += nul >= 0 ? chunk.left(nul) : chunk;
        // Checked after each chunk, so an overlong file is noticed at most one chunk past the
        // bound.
        context->checkStringLength(bytes.size());
        if (nul >= 0)
            break;
    }
    // Closed before the text runs, so files that load one another do not all stay open. Each byte
    // becomes one Latin-1 character.
    file.close();
    evaluateNested(context, completion, path, QString::fromLatin1(bytes), "load");
    return true;
}

// A text run from inside a running script: bounded in depth, so a file that loads itself ends
// with a script error rather than the host's stack, and the caller's file name and source text
// come back afterwards, so its later errors still name its own lines.
void ESNativeGlobal::evaluateNested(ESContext *context, ESCompletion *completion, const QString &fileName,
                                    const QString &text, const char *what)
{
    // Tested before the counter goes up, so a refused call leaves it unchanged. With 64 texts
    // running, the 65th fails.
    if (m_nesting >= MaxNesting)
        context->throwError(context->rangeErrorClass->constructorObject(),
                            QStringLiteral("too many nested calls of %1").arg(QLatin1String(what)));
    // Undone on every way out, a thrown script error included.
    struct Restore
    {
        ESContext *context;
        // Refers to m_nesting itself, whereas the two strings are copies, since the context's own
        // may change while the nested text runs.
        int &nesting;
        const QString fileName, sourceText;
        ~Restore()
        {
            --nesting;
            context->fileName = fileName;
            context->sourceText = sourceText;
        }
    } restore{context, ++m_nesting, context->fileName, context->sourceText};
    context->evaluate(completion, fileName, text);
}

// The cast relies on globalClass holding an ESNativeGlobal, and needs the full class definition
// that this file includes.
ESNativeGlobal *ESContext::nativeGlobal() const
{
    return static_cast<ESNativeGlobal *>(globalClass);
}
