/*
 * Carries one pirrow run from the raw arguments to the exit status. runPirrow parses the options,
 * then runScripts builds one engine context, installs the host objects and feeds it the defines,
 * the loaded files and last the joined script lines, all sharing one global object. Failures
 * travel up as exceptions, which runPirrow turns into a message on stderr and status 1.
 */
#include "PirrowRun.h"

#include "PirrowArgParse.h"
#include "PirrowZuvikSysESClass.h"

#include "BinaryFileESClass.h"
#include "ElfFileESClass.h"
#include "ErrorRecord.h"
#include "HException.h"
#include "InstallDirectories.h"
#include "WScriptESClass.h"

#include <script/ESCompletion.h>
#include <script/ESContext.h>
#include <script/ESName.h>
#include <script/builtins/ESNativeGlobal.h>
#include <script/builtins/ESStandardEngine.h>

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

std::string text8(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

int runScripts(const PirrowArgParse &options)
{
    ESStandardEngine::install();
    ESContext context;
    ESContext::setUpGlobalObject(nullptr, &context);
    ESNativeGlobal *global = context.nativeGlobal();
    WScriptESClass wscript;
    PirrowZuvikSysESClass zuvikSys;
    BinaryFileESClass binaryFile;
    ElfFileESClass elfFile;
    wscript.install(&context);
    zuvikSys.install(&context);
    binaryFile.install(&context);
    elfFile.install(&context);
    std::srand(unsigned(std::time(nullptr)));

    for (const QString &define : options.defines) {
        // Only the first two non-empty parts count: a=b=c defines a as "b", =x defines x as an
        // empty string, and so does a bare b for b.
        const QStringList parts = define.split('=', Qt::SkipEmptyParts);
        const QString name = parts.value(0), value = parts.value(1);
        if (options.verbose)
            printf("defining: %s=%s\n", text8(name).c_str(), text8(value).c_str());
        const ESValue string = ESContext::stringValue(value);
        context.put(context.globalObject, 2, esInternName(name), &string);
    }
    for (const QString &file : options.loads) {
        if (options.verbose)
            printf("loading: %s\n", text8(file).c_str());
        ESCompletion completion;
        if (!global->loadFile(&context, file, &completion) && !global->loadFromDirectories(&context, file, &completion))
            throw HException("cannot load " + text8(file));
        // A file that was found can still end in an uncaught script error; checking here keeps
        // later files and the script lines from running after it.
        context.checkCompletion(completion);
    }
    const QString text = options.scriptLines.join('\n');
    if (text.isEmpty())
        return 0;
    if (options.verbose)
        printf("executing: %s\n", text8(text).c_str());
    ESCompletion completion;
    context.evaluate(&completion, QString(), text);
    context.checkCompletion(completion);
    return 0;
}

} // namespace

int runPirrow()
{
    QTx::setInstallDirectories(QTx::applicationFilePath(), 1);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    ErrorRecord record(arguments.value(0).toLocal8Bit(), errors);
    // Made current before parsing, because processArguments takes its result from the error count.
    ErrorRecord::setCurrent(&record);
    PirrowArgParse options;
    const bool read = options.processArguments(arguments);
    // QTextStream buffers, so parse errors are pushed out here, ahead of anything written to
    // stderr directly.
    errors.flush();
    if (!read)
        return 1;
    try {
        const int status = runScripts(options);
        fflush(stdout);
        return status;
    } catch (const HException &failure) {
        // Script output goes out before the error text, which keeps the two in order when both
        // streams share one destination.
        fflush(stdout);
        fprintf(stderr, "error: %s\n", failure.message.c_str());
    } catch (...) {
        fflush(stdout);
        fprintf(stderr, "Internal error detected\n");
    }
    return 1;
}
