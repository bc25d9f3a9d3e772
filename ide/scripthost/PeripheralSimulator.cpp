/*
 * Turns each call from the target into a line of script source and evaluates it in one script
 * context. connect() has to come first: it drops the old context, reads the owner's settings,
 * builds a new context, runs the peripheral file in it and calls the script's own connect. The
 * other calls write their arguments as literals and go through evaluate(), which turns the
 * script's result into a 32-bit integer or a script error into an HException. Script globals live
 * in the context, so the model keeps its state between calls until the next connect().
 */
#include "PeripheralSimulator.h"

#include "HException.h"
#include "ESFatalError.h"
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/builtins/ESNativeGlobal.h"
#include "script/builtins/ESStandardEngine.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterface.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {
const char kFileHelp[] =
    "JavaScript file that simulates peripherals which contains the following functions: <ul>  <li><b>reset()</b> "
    "&#8212; this is called on reset and should reset all state.</li>  <li><b>pollForInterrupts(elapsedCycleCount)</b> "
    "&#8212; this is called to check    for interrupts. It is passed the elapsed number of cycles since the last time "
    "   it was called. It should return -1 if no interrupt is outstanding or the interrupt    number if an interrupt "
    "is outstanding.</li>  <li><b>loadPeripheral(address, size, debug)</b> &#8212; this is called when a memory read "
    "   is made to the peripheral memory region and should return a value.    The address and size of the memory "
    "access are supplied as the first two parameters.    If the access is for debug purposes the third parameter is "
    "set to 1.</li>  <li><b>storePeripheral(address, size, value)</b> &#8212; this is called when a memory    write "
    "is made to the peripheral memory region.</li></ul>";

// The prefix makes the digits a script number literal: 64 becomes 0x40, where a bare 40 would be
// read as decimal.
QString hex(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// A script string literal in double quotes.
QString literal(const QString &text)
{
    QString quoted = text;
    // Backslashes are doubled first. In the other order the backslash put before a quote would be
    // doubled too, and the quote would end the literal early.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
}

// The simulator owns the three rows; the accessors give out plain pointers that are valid only as
// long as it lives.
PeripheralSimulator::PeripheralSimulator(TargetInterface *owner, const QString &defaultFile)
    : owner(owner),
      fileRow(std::make_unique<PropertyClass>("peripheralFile", PropertyType::FileName, QString(),
                                              "Simulator Options", "Peripheral File", kFileHelp, defaultFile, 0)),
      enableRow(std::make_unique<PropertyClass>("enablePeripheralFile", QString(), "Simulator Options",
                                                "Enable Peripheral File", "Enable JavaScript simulation of peripherals.",
                                                false, 0)),
      intervalRow(std::make_unique<PropertyClass>("interruptPollInterval", PropertyType::Integer, 0, 1000, QString(),
                                                  "Simulator Options", "Interrupt poll interval",
                                                  "Poll for interrupts every N cycles.", 100, QString(), QString(), 0))
{
}

// Defined here because the unique_ptr members need the complete ESContext and PropertyClass, which
// the header only declares.
PeripheralSimulator::~PeripheralSimulator() = default;

void PeripheralSimulator::connect(const QString &argument)
{
    // Dropped before the settings are looked at, so a script that is now disabled leaves no
    // context and later calls answer NoScript.
    context.reset();
    // A bound project answers a row's default itself; only an explicit "No" turns the script off.
    if (owner && owner->propertyValue(enableRow.get(), false) == QLatin1String("No"))
        return;
    // Without an owner the path stays empty: no file is loaded, and the connect call at the end
    // throws.
    const QString path = owner ? owner->propertyValue(fileRow.get(), true) : QString();
    ESStandardEngine::install();
    context.reset(ESContext::setUpGlobalObject(nullptr, nullptr));
    // No arguments are passed, so the script sees an empty Arguments array. The context is a
    // member and is destroyed before the BuiltinScript base it was given.
    installBuiltinScript(this, context.get(), 0, nullptr);
    QFile file(path);
    // A file that does not open raises nothing here; the failure shows below, when the script has
    // no connect to call.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        file.close();
        // Added before the text runs, so that the directory is already known to the file's
        // top-level code.
        context->nativeGlobal()->addLoadDirectory(QFileInfo(path).absolutePath());
        evaluate(text);
    }
    // If this throws, the new context stays in place and evaluate() goes on working in it.
    evaluate(QStringLiteral("connect(") + literal(argument) + QStringLiteral(")\n"));
}

int32_t PeripheralSimulator::evaluate(const QString &text)
{
    if (!context)
        return NoScript;
    ESCompletion completion;
    try {
        // A script error comes back in the completion; only the engine's fatal errors arrive as
        // C++ exceptions, and they are turned into the HException that callers expect.
        context->evaluate(&completion, QString(), text);
    } catch (const ESFatalError &e) {
        throw HException(e.text.toStdString());
    }
    const ESValue &result = completion.value;
    if (completion.status == ESCompletion::Thrown) {
        // An error object is reported by its message alone, any other thrown value by its text
        // behind a prefix.
        if (result.isObject() && context->isErrorObject(result.object))
            throw HException(
                context->toString(context->get(result.object, esInternName(QStringLiteral("message")))).toStdString());
        throw HException(("Uncaught exception: " + context->toString(result)).toStdString());
    }
    // Undefined, texts and booleans all end here, so a script that returns true gives 205, not 1.
    if (!result.isNumber())
        return NoScript;
    // Numbers outside 32 bits, and NaN, wrap as the script's own ToInt32 would.
    const double number = std::trunc(result.number);
    // NaN and the infinities give 0; casting them to an integer would be undefined.
    if (!std::isfinite(number))
        return 0;
    // fmod brings the number within 2^32 of zero, so the 64-bit cast is defined. 4294967301 gives
    // 5, and 2147483648 gives -2147483648.
    return int32_t(uint32_t(int64_t(std::fmod(number, 4294967296.0))));
}

void PeripheralSimulator::reset()
{
    evaluate(QStringLiteral("reset()\n"));
}

// The script's number is passed on as it stands, so telling -1 from an interrupt number is left to
// the caller.
int32_t PeripheralSimulator::pollForInterrupts(uint32_t elapsedCycles)
{
    return evaluate(QStringLiteral("pollForInterrupts(") + hex(elapsedCycles) + QStringLiteral(")\n"));
}

// The script line reads, for example, loadPeripheral(0x40000000, 0x4, false). A loaded value of
// 0xffffffff comes back as -1, with the same 32 bits.
int32_t PeripheralSimulator::loadPeripheral(uint32_t address, uint32_t size, bool debug)
{
    return evaluate(QStringLiteral("loadPeripheral(") + hex(address) + QStringLiteral(", ") + hex(size) +
                    (debug ? QStringLiteral(", true)\n") : QStringLiteral(", false)\n")));
}

// The script's result is dropped, but an error in the script still throws.
void PeripheralSimulator::storePeripheral(uint32_t address, uint32_t size, uint32_t value)
{
    evaluate(QStringLiteral("storePeripheral(") + hex(address) + QStringLiteral(", ") + hex(size) +
             QStringLiteral(", ") + hex(value) + QStringLiteral(")\n"));
}
