/*
 * Turns target errors into exceptions, runs pending Qt events on request and passes console text
 * to and from a terminal it does not own.
 */
#include "SimulatorTargetHelperFunctions.h"

#include <base/core/HException.h>
#include <target/ioserver/DebugTerminalInterface.h>

#include <QCoreApplication>

SimulatorTargetHelperFunctions::SimulatorTargetHelperFunctions(StandardProjectSystem *projectSystem,
                                                               DebugTerminalInterface *terminal,
                                                               std::function<uint32_t(const QString &)> evaluator)
    : ProjectTargetInterfaceHelperFunctions(projectSystem), terminal(terminal), evaluator(std::move(evaluator))
{
}

void SimulatorTargetHelperFunctions::error(const QString &text)
{
    throw HException(text.toStdString());
}

void SimulatorTargetHelperFunctions::processEvents()
{
    QCoreApplication::processEvents();
}

int SimulatorTargetHelperFunctions::terminalRead()
{
    // The mask turns a character value of -1 into 255, so a result of -1 can only mean that no
    // input was waiting.
    return terminal->hasInput() ? terminal->readChar() & 0xFF : -1;
}

void SimulatorTargetHelperFunctions::terminalWrite(const QString &text)
{
    terminal->writeText(text);
}
