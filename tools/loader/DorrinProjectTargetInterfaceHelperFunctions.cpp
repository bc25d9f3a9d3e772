/*
 * Routes a target's callbacks to the console bar, the run host and an optional ELF file cache.
 * Progress and messages go to the bar, subject to the quiet and verbose flags; expressions,
 * scripts, terminal traffic and recorded errors go to the host. The four file methods use the
 * cache when setProgramFiles has given one and the base class otherwise.
 */
#include "DorrinProjectTargetInterfaceHelperFunctions.h"

#include "LoaderRunHost.h"
#include "TextTargetIOServerTerminal.h"
#include "base/core/HException.h"
#include "base/core/Path.h"

DorrinProjectTargetInterfaceHelperFunctions::DorrinProjectTargetInterfaceHelperFunctions(
    StandardProjectSystem *projectSystem, LoaderRunHost *host)
    : ProjectTargetInterfaceHelperFunctions(projectSystem), host(host)
{
}

void DorrinProjectTargetInterfaceHelperFunctions::setProgress(int value, int maximum, const QString &caption,
                                                              const QString &unit, bool)
{
    if (quiet)
        return;
    const QByteArray units = unit.toLatin1();
    // units owns the bytes that constData points at, so it has to live until progress returns. A
    // null unit is passed as a null pointer, not as empty text.
    bar.progress(value, maximum, caption, unit.isNull() ? nullptr : units.constData());
}

void DorrinProjectTargetInterfaceHelperFunctions::message(const QString &text, unsigned)
{
    if (verbose && !quiet)
        bar.message(text);
}

void DorrinProjectTargetInterfaceHelperFunctions::error(const QString &text)
{
    // By default this does not return: the exception unwinds the target code that reported the
    // error. With throwErrors off the text is recorded and control goes back to that code, which
    // carries on after the call.
    if (throwErrors)
        throw HException(text.toLocal8Bit().toStdString());
    host->setLastTargetError(text);
}

uint32_t DorrinProjectTargetInterfaceHelperFunctions::evaluate(const QString &expression)
{
    return host->evaluateExpression(expression);
}

void DorrinProjectTargetInterfaceHelperFunctions::processEvents()
{
    host->keepAlive();
}

bool DorrinProjectTargetInterfaceHelperFunctions::runScript(const QString &text, const QString &filePath,
                                                            const QString &)
{
    // Whatever lines the script gives back are dropped here; a caller that needs them uses
    // runScriptWithResult.
    host->runScript(text, filePath);
    return true;
}

QStringList DorrinProjectTargetInterfaceHelperFunctions::runScriptWithResult(const QString &text,
                                                                             const QString &filePath,
                                                                             const QStringList &arguments)
{
    return host->runScript(scriptWithArguments(text, arguments), filePath);
}

int DorrinProjectTargetInterfaceHelperFunctions::terminalRead()
{
    TextTargetIOServerTerminal *terminal = host->terminal();
    return terminal && terminal->charAvailable() ? terminal->readChar() : -1;
}

void DorrinProjectTargetInterfaceHelperFunctions::terminalWrite(const QString &text)
{
    if (TextTargetIOServerTerminal *terminal = host->terminal())
        terminal->writeText(text);
}

void DorrinProjectTargetInterfaceHelperFunctions::setProgramFiles(ElfDwarfFiles *files)
{
    // Opening and closing each look at programFiles at the time of the call, so change it only
    // while no load file or loader file is open. Otherwise a file opened by the base class would
    // be released to the cache, or the other way round.
    programFiles = files ? std::make_unique<ElfLoaderFileCache>(files) : nullptr;
}

LoadFileInterface *DorrinProjectTargetInterfaceHelperFunctions::openLoadFile(const QString &path, const QString &type)
{
    return programFiles ? programFiles->openElfFile(Path(path), 0, 0)
                        : ProjectTargetInterfaceHelperFunctions::openLoadFile(path, type);
}

void DorrinProjectTargetInterfaceHelperFunctions::closeLoadFile(LoadFileInterface *file)
{
    if (programFiles)
        programFiles->releaseElfFile(file);
    else
        ProjectTargetInterfaceHelperFunctions::closeLoadFile(file);
}

ElfFile *DorrinProjectTargetInterfaceHelperFunctions::loadLoaderFile(const QString &path, uint64_t loadOffset)
{
    return programFiles ? programFiles->loadLoaderFile(path, loadOffset)
                        : ProjectTargetInterfaceHelperFunctions::loadLoaderFile(path, loadOffset);
}

void DorrinProjectTargetInterfaceHelperFunctions::releaseLoaderFile(ElfFile *file)
{
    if (programFiles)
        programFiles->releaseLoaderFile(file);
    else
        ProjectTargetInterfaceHelperFunctions::releaseLoaderFile(file);
}
