// A C header documented from its source: one page for each documented top-level declaration,
// the API summary page and the contents file that nests the pages under it.
#include "DocGen.h"

#include "DocGenSourceBrowserCParser.h"
#include "EnvironmentPropertyValue.h"
#include "EnvironmentSettings.h"
#include "PropertyValue.h"
#include "SourceBrowserMacro.h"
#include "SourceBrowserMethod.h"
#include "SourceBrowserRoot.h"
#include "SourceBrowserVariable.h"
#include "SourceTextReader.h"
#include "TextTransforms.h"

#include <algorithm>

static QStringList commentTags()
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    EnvironmentPropertyValue *value = settings ? settings->findValue(QStringLiteral("Text Editor/FIXME Tags")) : nullptr;
    return value ? value->stringListValue() : QStringList();
}

// Walks a collection of the root through the root's own cursor over it.
template <class T>
static void appendAll(QList<const SourceBrowserObject *> &objects, SourceBrowserCursor<T> &cursor)
{
    for (T *object = cursor.first(); object; object = cursor.next())
        objects.append(object);
}

void DocGen::processHeaderFile(const Path &header, const QStringList &names)
{
    apiModel = std::make_unique<SourceBrowserRoot>();
    SourceTextReader reader(header.toString());
    {
        DocGenSourceBrowserCParser parser(&reader, apiModel.get(), nullptr);
        parser.parse(header.toString(), commentTags());
        body.clear();

        QList<const SourceBrowserObject *> members;
        appendAll(members, apiModel->macroCursor());
        appendAll(members, apiModel->structCursor());
        appendAll(members, apiModel->variableCursor());
        appendAll(members, apiModel->typeCursor());
        appendAll(members, apiModel->methodCursor());
        for (const SourceBrowserObject *object : qAsConst(members)) {
            const QString &name = object->name();
            if (!object->comment().startsWith(QLatin1Char('!')) || names.contains(name))
                continue;
            contents.append(QStringLiteral("<content url=\"%1.htm\" />").arg(name));
            setBlockMode(None);
            startPage(QStringLiteral("%1/%2.htm").arg(outputDirectory, name), true);
            setTitle(name);
            processApiComment(object);
            // The summary links every documented declaration: one whose comment writes no text
            // still gets a page, showing its brief, so that link leads somewhere.
            if (body.isEmpty())
                body = QLatin1String("<p>") + QTx::escapeXML(apiEntries.value(name).brief) + QLatin1String("</p>");
        }
        finishPage();

        const QString file = header.fileName();
        const QString base = header.baseName(false);
        QString overview = parser.overviewText();
        if (!overview.isEmpty())
            overview += QLatin1Char('\n');
        processMarkup(overview + QLatin1String("\\section API Summary\n"), nullptr);
        body += apiGroupTable();
        if (pages)
            pages->append({QStringLiteral("%1/%2_h.htm").arg(outputDirectory, base), file,
                           pageShell(QString(), QLatin1Char('<') + file + QLatin1Char('>'), body)});
        body.clear();

        std::sort(contents.begin(), contents.end());
        if (pages)
            pages->append({QStringLiteral("%1/%2.xml").arg(outputDirectory, base), QString(),
                           QStringLiteral("<contents>\n<content url=\"%1_h.htm\">\n%2\n</content>\n</contents>").arg(base, contents.join(QLatin1Char('\n')))});
    }
    apiModel.reset();
}
