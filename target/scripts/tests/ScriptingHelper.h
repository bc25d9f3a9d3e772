#pragma once
// A host for tests whose scripts run in a fresh engine with the object "TargetInterface" installed.
#include "QuietProjectHost.h"

#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/builtins/ESStandardEngine.h"

#include <memory>

class ScriptingHelper : public QuietProjectHost
{
public:
    using QuietProjectHost::QuietProjectHost;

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

    void message(const QString &text, unsigned) override { messages << text; }
    void error(const QString &text) override { messages << text; }
    bool runScript(const QString &text, const QString &, const QString &) override { return !run(text).startsWith("error"); }
    QStringList runScriptWithResult(const QString &text, const QString &, const QStringList &) override { return {run(text)}; }

    QStringList messages;
    // The functions stay on the object while no target is connected to serve them.
    bool detachAfterInstall = false;
};
