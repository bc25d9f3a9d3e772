#pragma once
// A host for tests whose scripts run in a fresh engine with the object "TargetInterface" installed.
#include "target/core/ProjectTargetInterfaceHelperFunctions.h"

#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/builtins/ESStandardEngine.h"

#include <memory>

class ScriptingHelper : public ProjectTargetInterfaceHelperFunctions
{
public:
    using ProjectTargetInterfaceHelperFunctions::ProjectTargetInterfaceHelperFunctions;

    // The script's value as text, or "error: message" for a thrown one.
    QString run(const QString &source)
    {
        ESStandardEngine::install();
        std::unique_ptr<ESContext> context(ESContext::setUpGlobalObject(nullptr, new ESContext));
        installScriptObject(context.get());
        if (detachAfterInstall)
            setConnectedTarget(nullptr);
        ESCompletion completion;
        context->evaluate(&completion, QString(), source);
        if (completion.status == ESCompletion::Thrown) {
            const ESValue &thrown = completion.value;
            return "error: " + (thrown.isObject() ? context->toString(context->get(thrown.object, esInternName("message")))
                                                  : context->toString(thrown));
        }
        return context->toString(completion.value);
    }

    void setProgress(int, int, const QString &, const QString &, bool) override {}
    void message(const QString &text, unsigned) override { messages << text; }
    void error(const QString &text) override { messages << text; }
    bool ask(const QString &) override { return false; }
    void logMessage(const QString &, bool, bool) override {}
    void beginGroup(const QString &, bool, bool, bool) override {}
    void endGroup(const QString &) override {}
    bool environmentFlag() override { return false; }
    uint32_t evaluate(const QString &) override { return 0; }
    bool readProgramInstruction(uint64_t, bool, uint32_t &) override { return false; }
    void processEvents() override {}
    bool runScript(const QString &text, const QString &, const QString &) override { return !run(text).startsWith("error"); }
    QStringList runScriptWithResult(const QString &text, const QString &, const QStringList &) override { return {run(text)}; }
    QString chooseItem(const QString &, const QString &, const QStringList &) override { return QString(); }
    int terminalRead() override { return -1; }
    void terminalWrite(const QString &) override {}
    void programSections(MemorySegmentList &) override {}

    QStringList messages;
    // The functions stay on the object while no target is connected to serve them.
    bool detachAfterInstall = false;
};
