#include "GUIStringTable.h"
#include "CorvelXml.h"

#include <base/core/ProductInformation.h>
#include <base/core/SystemMacros.h>
#include <base/xml/XmlPP.h>

namespace {
QString productDefinition()
{
    return QStringLiteral("CORVEL_NAME=") + QString::fromUtf8(corvelName());
}

QDomElement firstElement(const QDomDocument &document, const char *tagName)
{
    return document.elementsByTagName(QString::fromLatin1(tagName)).item(0).toElement();
}
} // namespace

void GUIStringTable::addSchemeItems(const QDomElement &scheme, const SystemMacros *expand)
{
    MacroMap local;
    local.insert(QStringLiteral("CORVEL_NAME"), QString::fromUtf8(corvelName()));
    local.insert(QStringLiteral("OWNER"), QString::fromUtf8(companyName()));
    for (QDomElement item = scheme.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        const QString name = item.attribute(QStringLiteral("name"));
        for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (child.tagName().isEmpty())
                continue;
            const QDomNode first = child.firstChild();
            QString text = first.isText() ? first.toText().data() : QString();
            if (expand)
                // Only the two local names: any other reference stays for whoever shows the text.
                text = expand->replaceMacros(local, text, false, false);
            table.insert(name + QLatin1Char('.') + child.tagName(), text);
        }
    }
}

bool GUIStringTable::loadGuiFile(XmlPP &preprocessor, const QString &fileName, CorvelXml *configuration)
{
    QString error;
    if (!preprocessor.loadPreprocessedXML(fileName, productDefinition(), false, &error, nullptr, nullptr))
        return false;
    if (configuration)
        configuration->mergeInto(preprocessor.document);
    static const SystemMacros noSystemMacros;
    const SystemMacros *macros = preprocessor.macroTable ? preprocessor.macroTable : &noSystemMacros;
    addSchemeItems(firstElement(preprocessor.document, "messagescheme"), macros);
    return true;
}

bool GUIStringTable::loadKeyboardFile(SystemMacros *macros, const QString &fileName)
{
    XmlPP preprocessor(macros);
    if (!preprocessor.loadPreprocessedXML(fileName, productDefinition(), false, nullptr, nullptr, nullptr))
        return false;
    addSchemeItems(firstElement(preprocessor.document, "keyscheme"), nullptr);
    return true;
}
