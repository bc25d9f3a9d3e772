/*
 * Answers a target's requests for macros, address texts and script values, and carries script
 * calls to that target. installScriptObject lets the connected target add its functions; a script
 * call then arrives in call(), which passes the arguments on through callTarget and leaves the
 * result in the first argument slot. Meanwhile the target reads arguments with the arg methods and
 * fills the result with the set methods, many of which work in callContext, the context call()
 * sets for that time. setConnectedTarget has to come before installScriptObject, or the object
 * gets no target functions.
 */
#include "ProjectTargetInterfaceHelperFunctions.h"

#include "TargetInterface.h"
#include "TargetScriptCall.h"

#include "base/core/FileNameClasses.h"
#include "base/core/HException.h"
#include "base/core/ProductInformation.h"
#include "base/core/SizeTexts.h"
#include "base/core/MacroMaps.h"
#include "base/core/TextTransforms.h"
#include "base/link/Endian.h"
#include "project/StandardProjectSystem.h"
#include "script/ESContext.h"
#include "script/ESMemberDescriptor.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"

#include <memory>

namespace {

// The elements of an array argument in a new buffer that the caller frees with delete[].
template <typename T>
T *takeArray(T *(ESContext::*convert)(const ESValue &, int *), ESContext *context, const ESValue &value,
             uint32_t &count)
{
    int n = 0;
    T *values = (context->*convert)(value, &n);
    count = uint32_t(n);
    return values;
}

// The text as a script string literal, so that no argument can end the literal and become code:
// the JSON escapes, and the two line separators a script string may not hold raw.
QString scriptStringLiteral(const QString &text)
{
    QString literal = QStringLiteral("\"");
    appendEscapedString(literal, text);
    // Replaced after the escaping, because the backslash of these two sequences would otherwise be
    // escaped again and the script would read it as text.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal + QLatin1Char('"');
}

} // namespace

ProjectTargetInterfaceHelperFunctions::ProjectTargetInterfaceHelperFunctions(StandardProjectSystem *projectSystem)
    : ESClass("TargetInterface"), projectSystem(projectSystem)
{
}

// For the arguments a and b and the text run(), the result is: var arguments = ["a","b"]; run().
// With no arguments the array is still defined, but empty, so a script can test its length.
QString ProjectTargetInterfaceHelperFunctions::scriptWithArguments(const QString &text, const QStringList &arguments)
{
    QStringList literals;
    for (const QString &argument : arguments)
        literals << scriptStringLiteral(argument);
    // On the text's first line, so that the lines of an error are still those of the script file.
    return QStringLiteral("var arguments = [") + literals.join(QLatin1Char(',')) + QStringLiteral("]; ") + text;
}

// The project is kept as a plain pointer and stays the caller's. Until one is set, expandMacros
// returns its text unchanged.
void ProjectTargetInterfaceHelperFunctions::setProject(ProjectElement *boundProject, const QString &boundConfiguration)
{
    project = boundProject;
    configuration = boundConfiguration;
}

ESObjectRecord *ProjectTargetInterfaceHelperFunctions::installScriptObject(ESContext *context)
{
    // The functions are registered once, from the target connected at this moment. A later
    // setConnectedTarget changes where calls go, but not which functions an installed object has.
    ESObjectRecord *object = installNamed(context, "TargetInterface");
    if (connectedTarget)
        connectedTarget->registerScriptFunctions(context, object);
    return object;
}

bool ProjectTargetInterfaceHelperFunctions::callTarget(ESContext *context, const TargetScriptCall &call,
                                                       ESValue *result)
{
    if (!connectedTarget)
        return false;
    connectedTarget->callScriptFunction(context, this, call, result);
    return true;
}

void ProjectTargetInterfaceHelperFunctions::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *,
                                                 int argc, ESValue *argv)
{
    const TargetScriptCall targetCall{function, argc, argv};
    // The result is built apart from argv, because argv[0] is also the first argument and the
    // target may still read it after it has begun to write the result. If there is no target, the
    // result stays undefined.
    ESValue result;
    // Calls can nest when a target function runs another script, so the outer context is saved and
    // put back rather than cleared.
    ESContext *outer = callContext;
    callContext = context;
    try {
        callTarget(context, targetCall, &result);
    } catch (const HException &e) {
        // Put back before the error is raised, so that the outer call finds its own context even
        // if throwPlainError does not return here.
        callContext = outer;
        // Target failures reach the script as errors it may catch; uncaught they end it.
        context->throwPlainError(QString::fromStdString(e.message));
    }
    callContext = outer;
    argv[0] = result;
}

QString ProjectTargetInterfaceHelperFunctions::expandMacros(const QString &text)
{
    return projectSystem && project ? projectSystem->expandMacros(project, text, configuration) : text;
}

QString ProjectTargetInterfaceHelperFunctions::expandMacrosNoDefaults(const QString &text)
{
    return expandMacros(text);
}

QString ProjectTargetInterfaceHelperFunctions::expandMacrosWith(const QString &text, const QStringList &macros)
{
    // The given macros are replaced first, so they win over project macros of the same name, and
    // project macros inside their values are expanded too.
    return expandMacros(QTx::expandMacros(text, makeMacroMap(macros), true));
}

QString ProjectTargetInterfaceHelperFunctions::formatAddress(uint64_t address)
{
    // There is no 0x prefix, and zeros fill the width: 0x1000 gives 00001000 with eight digits. In
    // that form only the low 32 bits are shown.
    return addressDigits() == 16 ? QString::asprintf("%016llx", static_cast<unsigned long long>(address))
                                 : QString::asprintf("%08x", unsigned(address));
}

QString ProjectTargetInterfaceHelperFunctions::formatSize(uint32_t bytes)
{
    return formatByteSize(bytes, 1, true);
}

void ProjectTargetInterfaceHelperFunctions::registerScriptFunction(ESContext *context, ESObjectRecord *object,
                                                                   const char *name, const char *qualifiedName, int,
                                                                   int flags, int id, const char *helpText)
{
    // Every target function takes one slot whatever its arguments: the engine pads the arguments to
    // it, and the call leaves its result in the first.
    ESMemberDescriptor descriptor;
    esDefineBuiltinMember(&descriptor, name, qualifiedName, 1, flags, id, helpText);
    // This object goes along as the function's class, which is how a script's call reaches call().
    // The id given above lets callId tell the functions apart there.
    context->newBuiltinFunction(object, &descriptor, context->functionPrototype, this);
}

int ProjectTargetInterfaceHelperFunctions::callId(const TargetScriptCall &call)
{
    // A call made without a function record gives -1, so a target should not use -1 as a
    // function's id.
    return call.function ? call.function->memberId : -1;
}

ESValue ProjectTargetInterfaceHelperFunctions::argument(const TargetScriptCall &call, int index) const
{
    return esArgument(call.argc, call.argv, index);
}

void ProjectTargetInterfaceHelperFunctions::setUndefined(ESValue *result)
{
    *result = ESValue();
}

void ProjectTargetInterfaceHelperFunctions::setBoolean(ESValue *result, bool value)
{
    // The engine keeps a boolean in the number field, so both the type and the number have to be
    // set.
    result->type = ESBoolean;
    result->number = value ? 1.0 : 0.0;
}

void ProjectTargetInterfaceHelperFunctions::setNumber(ESValue *result, uint32_t value)
{
    *result = esNumberValue(double(value));
}

// A script number is a double and is exact only up to 2^53, so a 64-bit value is handed over as
// eight bytes. A byteOrder other than 0 means big endian: 0x0102 becomes 00 00 00 00 00 00 01 02,
// and with 0 it becomes 02 01 followed by six zeros. argUnsigned reads such an array back when
// given the same order.
void ProjectTargetInterfaceHelperFunctions::setUnsigned64(ESValue *result, uint64_t value, int byteOrder)
{
    unsigned char bytes[8];
    Endian::packNumber(bytes, 0, value, 8, byteOrder ? Endian::BigEndian : Endian::LittleEndian);
    setByteArray(result, bytes, 8);
}

void ProjectTargetInterfaceHelperFunctions::setString(ESValue *result, const QString &text)
{
    *result = ESContext::stringValue(text);
}

bool ProjectTargetInterfaceHelperFunctions::argBoolean(const TargetScriptCall &call, int index)
{
    // callContext is set only while call() runs, so this and the other methods that use it may be
    // called only from within a script call.
    return callContext->toBoolean(argument(call, index));
}

uint64_t ProjectTargetInterfaceHelperFunctions::argUnsigned(const TargetScriptCall &call, int index, int byteOrder)
{
    const ESValue value = argument(call, index);
    // Numbers are reduced to 32 bits, so -1 arrives as 0xFFFFFFFF. Wider values have to come as
    // byte arrays.
    if (value.isNumber())
        return callContext->toUint32(value);
    if (value.isObject() && callContext->isArray(value.object)) {
        int count = 0;
        // The engine's buffer belongs to this method, and the array form of unique_ptr releases it
        // with delete[] on every way out.
        std::unique_ptr<uint8_t[]> bytes(callContext->toByteArray(value, &count));
        // Only the sizes of whole integers are accepted. The bytes 01 02 give 0x0201 in little
        // endian and 0x0102 in big endian.
        if (count == 1 || count == 2 || count == 4 || count == 8)
            return Endian::unpackNumber(bytes.get(), 0, count, byteOrder ? Endian::BigEndian : Endian::LittleEndian);
    }
    // Anything else, such as a string, a missing argument or a three-byte array, gives this value.
    // A caller cannot tell it from a real 0xFFFFFFFF.
    return 0xFFFFFFFF;
}

int ProjectTargetInterfaceHelperFunctions::argByte(const TargetScriptCall &call, int index)
{
    // The value is not cut to eight bits here: 300 comes back as 300.
    return callContext->toInt32(argument(call, index));
}

QString ProjectTargetInterfaceHelperFunctions::argString(const TargetScriptCall &call, int index)
{
    return callContext->toString(argument(call, index), 10);
}

void ProjectTargetInterfaceHelperFunctions::setByteArray(ESValue *result, const unsigned char *data, uint32_t size)
{
    *result = esObjectValue(callContext->newByteArray(data, int(size)));
}

unsigned char *ProjectTargetInterfaceHelperFunctions::argByteArray(const TargetScriptCall &call, int index,
                                                                   uint32_t &size)
{
    // The caller owns the returned buffer and has to give it back through freeByteArray; size
    // receives the number of bytes.
    return takeArray(&ESContext::toByteArray, callContext, argument(call, index), size);
}

void ProjectTargetInterfaceHelperFunctions::freeByteArray(unsigned char *buffer)
{
    delete[] buffer;
}

void ProjectTargetInterfaceHelperFunctions::setUint16Array(ESValue *result, const uint16_t *data, uint32_t count)
{
    *result = esObjectValue(callContext->newUint16Array(data, int(count)));
}

uint16_t *ProjectTargetInterfaceHelperFunctions::argUint16Array(const TargetScriptCall &call, int index,
                                                                uint32_t &count)
{
    // The count is in elements, not bytes, and the buffer goes back through freeUint16Array.
    return takeArray(&ESContext::toUint16Array, callContext, argument(call, index), count);
}

void ProjectTargetInterfaceHelperFunctions::freeUint16Array(uint16_t *buffer)
{
    delete[] buffer;
}

void ProjectTargetInterfaceHelperFunctions::setUint32Array(ESValue *result, const uint32_t *data, uint32_t count)
{
    *result = esObjectValue(callContext->newUint32Array(data, int(count)));
}

uint32_t *ProjectTargetInterfaceHelperFunctions::argUint32Array(const TargetScriptCall &call, int index,
                                                                uint32_t &count)
{
    return takeArray(&ESContext::toUint32Array, callContext, argument(call, index), count);
}

// Each free method has to get a buffer from the arg method of the same element type, since
// delete[] through another type is undefined.
void ProjectTargetInterfaceHelperFunctions::freeUint32Array(uint32_t *buffer)
{
    delete[] buffer;
}
