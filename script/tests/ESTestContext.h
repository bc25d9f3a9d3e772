#pragma once
// A set-up context for tests, with the outcome of a snippet as one text.
#include "script/ESClass.h"
#include "script/ESCompletion.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/builtins/ESStandardEngine.h"

#include <QString>

class ESTestContext
{
public:
    ESTestContext() : c(setUp(nullptr)) {}
    ~ESTestContext() { delete c; }
    ESTestContext(const ESTestContext &) = delete;
    ESTestContext &operator=(const ESTestContext &) = delete;

    ESCompletion evaluate(const QString &source, const QString &file = QString())
    {
        ESCompletion completion;
        c->evaluate(&completion, file, source);
        return completion;
    }

    // The result as text; objects as "[object <class>]"; a thrown error as "<name>: <message>".
    QString run(const QString &source)
    {
        const ESCompletion completion = evaluate(source);
        if (completion.status == ESCompletion::Thrown)
            return errorText(completion.value);
        return text(completion.value);
    }

    QString text(const ESValue &v)
    {
        if (v.isObject())
            return QStringLiteral("[object %1]").arg(QString::fromLatin1(v.object->esClass->className()));
        return c->toString(v);
    }

    QString errorText(const ESValue &v)
    {
        if (!v.isObject())
            return QStringLiteral("throw ") + text(v);
        return text(property(v, "name")) + QStringLiteral(": ") + text(property(v, "message"));
    }

    ESValue property(const ESValue &object, const char *name)
    {
        return c->get(object.object, esInternName(QString::fromLatin1(name)));
    }

    // The standard engine installed, then the context set up (a new plain one when null).
    static ESContext *setUp(ESContext *context)
    {
        ESStandardEngine::install();
        return ESContext::setUpGlobalObject(nullptr, context);
    }

    ESContext *c;
};
