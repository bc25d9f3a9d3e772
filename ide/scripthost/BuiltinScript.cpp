/*
 * Gives a script context one plain object under two global names, with a native Echo member and an
 * array of the host's argument texts. Installing defines all of them; a later Echo comes back to
 * call(), which knows the member by the id it was defined with.
 */
#include "BuiltinScript.h"

#include <script/ESContext.h>
#include <script/ESErrorClass.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>

#include <console/JavaScriptConsole.h>

namespace {
enum { Echo = 1 };
// The attribute the globals are defined with.
constexpr uint32_t kGlobalAttributes = 2;

} // namespace

BuiltinScript::BuiltinScript() : ESClass("Object") {}

void installBuiltinScript(BuiltinScript *script, ESContext *context, int count, const char **texts)
{
    ESObjectRecord *object = context->newPlainObject();
    const ESValue value = esObjectValue(object);
    // Both names get the same object, so a property a script sets through one is seen through the
    // other.
    for (const char *name : {"Script", "WScript"})
        context->put(context->globalObject, kGlobalAttributes, esInternName(QLatin1String(name)), &value);
    ESMemberDescriptor echo;
    esDefineBuiltinMember(&echo, "Echo", "Script.prototype.Echo", 1, 0, Echo,
                          "<b>WScript.Echo(s)</b> echos string <i>s</i> to the output terminal.");
    context->newBuiltinFunction(object, &echo, context->functionPrototype, script);
    QStringList list;
    // The texts are taken to be in the system's local 8-bit encoding; a count of 0 gives an empty
    // array.
    for (int i = 0; i < count; ++i)
        list << QString::fromLocal8Bit(texts[i]);
    script->arguments = context->newStringArray(list);
    const ESValue array = esObjectValue(script->arguments);
    context->put(object, 0, esInternName(QStringLiteral("Arguments")), &array);
}

void BuiltinScript::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    if (function->memberId != Echo)
        context->throwError(context->rangeErrorClass->constructorObject(),
                            QStringLiteral("bad signature in BuiltinScript::call"));
    const QString text = context->toString(esArgument(argc, argv, 0), 10);
    // Every line gets its own newline: "a\nb" is appended as two lines, and an empty text as one
    // blank line. Without a console the text is dropped.
    if (javaScriptConsole)
        for (const QString &line : text.split(QLatin1Char('\n')))
            javaScriptConsole->appendText(line + QLatin1Char('\n'));
    argv[0] = ESValue();
}
