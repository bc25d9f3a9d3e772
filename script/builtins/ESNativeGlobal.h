#pragma once
// The class of the global object: the global values and functions (eval, parseInt, parseFloat,
// isNaN, isFinite, load), and the directories that load searches.
#include "script/ESClass.h"

#include <QStringList>

struct ESCompletion;

class ESNativeGlobal : public ESClass
{
public:
    // Source texts that eval and load may run inside one another before the next one fails.
    enum { MaxNesting = 64 };

    ESNativeGlobal() : ESClass("global") {}
    void setUp(ESContext *context);
    void addLoadDirectory(const QString &directory) { m_loadDirectories << directory; }
    const QStringList &loadDirectories() const { return m_loadDirectories; }

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    ESObjectRecord *construct(ESContext *context, ESObjectRecord *function, int argc, ESValue *argv) override;

    bool loadFile(ESContext *context, const QString &path, ESCompletion *completion);
    bool loadFromDirectories(ESContext *context, const QString &name, ESCompletion *completion);

private:
    ESValue eval(ESContext *context, ESValue x);
    ESValue load(ESContext *context, const ESValue &fileName);
    void evaluateNested(ESContext *context, ESCompletion *completion, const QString &fileName,
                        const QString &text, const char *what);

    QStringList m_loadDirectories;
    int m_nesting = 0;
};
