#include "DebugScriptObjectClass.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/ProductInformation.h>
#include <base/link/Endian.h>
#include <base/link/ParserException.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <debugger/frontend/SymbolicDebuggerInterface.h>
#include <script/ESContext.h>
#include <script/ESObjectRecord.h>
#include <settings/ObjectFileInformation.h>

namespace {
enum { Evaluate = 12, GetFunction = 33 };
} // namespace

DebugScriptObjectClass::DebugScriptObjectClass() : ESClass("Object") {}

bool DebugScriptObjectClass::symbolAddress(ESContext *context, const QString &text, ESValue *result)
{
    CorvelWindow *window = corvelWindow;
    if (!window || !text.startsWith(QLatin1Char('&')))
        return false;
    ObjectFileInterface *file = window->activeProjectExecutable(false);
    if (!file)
        return false;
    const QString name = text.mid(1).simplified();
    bool found = false;
    file->firstSymbol();
    while (SymbolInformation *symbol = file->nextSymbol()) {
        if (symbol->name() != name)
            continue;
        found = true;
        // The form follows the addresses the IDE shows, whatever class the executable has.
        if (addressDigits() == 16) {
            unsigned char bytes[8];
            Endian::packUINT64(bytes, 0, symbol->address(), Endian::LittleEndian);
            *result = esObjectValue(context->newByteArray(bytes, 8));
        } else {
            *result = esNumberValue(double(symbol->address()));
        }
        break;
    }
    window->deleteObjectFileInterface(file);
    return found;
}

void DebugScriptObjectClass::evaluateExpression(ESContext *context, const QString &text, ESValue *result)
{
    view.reset(context);
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    // Without a stopped target nothing is evaluated and the call gives back its argument.
    if (!debugger || debugger->frameCount() < 1)
        return;
    EvaluationContext scope;
    scope.frame = debugger->frame(0);
    try {
        *result = debugger->listExpression(scope, text, text, &view) ? view.result() : ESValue();
    } catch (const ParserException &) {
        *result = ESValue();
    }
}

void DebugScriptObjectClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc,
                                  ESValue *argv)
{
    SymbolicDebuggerInterface *debugger = corvelWindow ? corvelWindow->debugger() : nullptr;
    switch (function->memberId) {
    case Evaluate: {
        const QString text = context->toString(esArgument(argc, argv, 0), 10);
        if (!symbolAddress(context, text, &argv[0]))
            evaluateExpression(context, text, &argv[0]);
        return;
    }
    case GetFunction: {
        QString name;
        uint64_t start = 0;
        const uint32_t address = uint32_t(context->toInt32(esArgument(argc, argv, 0)));
        if (!debugger || !debugger->functionSymbolAt(address, name, start))
            name.clear();
        argv[0] = ESContext::stringValue(name);
        return;
    }
    default:
        context->throwPlainError(QStringLiteral("Not supported"));
    }
}
