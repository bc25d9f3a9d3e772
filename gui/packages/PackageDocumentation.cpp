/*
 * Turns the "section" elements among a run of siblings into titled HTML panels, expanding the
 * macros in their links first. expandLinkMacros changes the nodes it is given, so each panel is
 * made from a copy and the description keeps its macros.
 */
#include "PackageDocumentation.h"

#include "PackageSystem.h"

#include <base/core/SystemMacros.h>

#include <QDomDocument>

void packageDocumentationSections(const QDomNode &first, DocumentationPanels &panels)
{
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        const QDomElement section = node.toElement();
        if (section.isNull() || section.tagName() != QLatin1String("section"))
            continue;
        QDomDocument content;
        // The deep import makes a copy that belongs to the new document. Appending the child
        // itself would move it out of the section and break the walk over its siblings.
        for (QDomNode child = section.firstChild(); !child.isNull(); child = child.nextSibling())
            content.appendChild(content.importNode(child, true));
        expandLinkMacros(content.firstChild());
        const QString name = section.attribute(QStringLiteral("name"));
        static const QLatin1String head("<table width=\"100%\" bgcolor=\"#f0f0f0\">"
                                        "<tr bgcolor=\"#cccccc\"><td><h3>");
        panels.append({name, head + name + QLatin1String("</h3></td></tr><tr><td>") + content.toString(1) +
                                 QLatin1String("</td></tr></table>")});
    }
}

void expandLinkMacros(QDomNode first)
{
    const SystemMacros &macros = PackageSystem::instance().systemMacros();
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        // Descending before the tag is checked reaches links nested inside other elements.
        expandLinkMacros(node.firstChild());
        QDomElement link = node.toElement();
        if (link.isNull() || link.tagName() != QLatin1String("a"))
            continue;
        const QString target = link.attribute(QStringLiteral("href"));
        if (!target.contains(QLatin1Char('$')))
            continue;
        const QString expanded = macros.replaceMacros(MacroMap(), target, true, true);
        if (expanded != target)
            link.setAttribute(QStringLiteral("href"), expanded);
    }
}
