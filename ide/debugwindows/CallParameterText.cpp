/*
 * Gathers a frame's parameters through the list-builder callbacks: the static function hands a
 * fresh object to the debugger's listArguments and returns the text collected in it. Structures
 * and arrays share one depth counter, so only the outermost values reach append and their members
 * are not printed as parameters.
 */
#include "CallParameterText.h"

#include "DebuggerDisplaySettings.h"

#include <mainwindow/WindowLookups.h>

#include <base/link/ParserException.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>

CallParameterText::CallParameterText()
    : types(windowSettingOn("Environment/Call Stack/Show Parameter Types")),
      names(windowSettingOn("Environment/Call Stack/Show Parameter Names", true)),
      values(windowSettingOn("Environment/Call Stack/Show Parameter Values", true)), radix(defaultDisplayRadix())
{
}

QString CallParameterText::of(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame)
{
    CallParameterText view;
    if (!debugger || !frame)
        return {};
    try {
        debugger->listArguments(frame, &view);
    } catch (const ParserException &) {
        // What was printed before the failure stays.
    }
    return view.text();
}

void CallParameterText::append(const QString &name, const QString &type, const QString &valueText)
{
    QStringList parts;
    if (types && !type.isEmpty())
        parts << type;
    if (names)
        parts << name;
    QString item = parts.join(QLatin1Char(' '));
    // Type int, name n and value 5 give "int n=5" with all three shown. With values alone there is
    // nothing to the left, so the "=" is dropped and "5" remains.
    if (values)
        item += (item.isEmpty() ? QString() : QStringLiteral("=")) + valueText;
    if (!output.isEmpty())
        output += QStringLiteral(", ");
    output += item;
}

void CallParameterText::addValue(const QString &name, const QString &, const ExpressionValue &value,
                                 const QString &type, const QString &)
{
    if (depth == 0)
        append(name, type, displayValueText(value, radix));
}

int CallParameterText::beginStruct(const QString &name, const QString &, const ExpressionValue &, const QString &type,
                                   const QString &, uint32_t)
{
    // Tested before it is raised: the outermost structure prints itself at depth 0, and its
    // members arrive at 1 or deeper.
    if (depth++ == 0)
        append(name, type, QStringLiteral("{...}"));
    return 0;
}

void CallParameterText::endStruct(int)
{
    // Below 0 the tests for depth 0 would fail and later parameters would be lost.
    if (depth > 0)
        --depth;
}

int CallParameterText::beginArray(const QString &name, const QString &expression, const ExpressionValue &value,
                                  const QString &type, const QString &extra, uint64_t)
{
    return beginStruct(name, expression, value, type, extra, 0);
}

void CallParameterText::endArray(int handle)
{
    endStruct(handle);
}
