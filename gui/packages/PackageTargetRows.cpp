#include "PackageTargetRows.h"

#include <QDomElement>

namespace {

struct TargetNames {
    const char *member;
    const char *alternative;
    const char *group;
};

void appendTargetRows(const QDomNode &first, QString &html, QStringList &texts, const TargetNames &names)
{
    bool opening = true;
    for (QDomNode node = first; !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        if (element.tagName() == QLatin1String(names.member)) {
            const QString name = element.attribute(QStringLiteral("name"));
            const QString alternative = element.attribute(QLatin1String(names.alternative));
            for (const QString &text : {name, alternative})
                if (!text.isEmpty())
                    texts.append(text.toLower());
            html += opening ? QStringLiteral("<tr><td><p>") : QStringLiteral(", ");
            html += name.toHtmlEscaped();
            opening = false;
        } else if (element.tagName() == QLatin1String(names.group)) {
            // A heading ends the run of names before it, so every run is a row of its own.
            if (!opening)
                html += QStringLiteral(".</p></td></tr>");
            opening = true;
            html += QStringLiteral("<tr bgcolor=\"#dedede\"><td><h4>")
                    + element.attribute(QStringLiteral("name")).toHtmlEscaped() + QStringLiteral("</h4></td></tr>");
        }
        appendTargetRows(element.firstChild(), html, texts, names);
    }
    if (!opening)
        html += QStringLiteral(".</p></td></tr>");
}

} // namespace

void appendCpuTargetRows(const QDomNode &first, QString &html, QStringList &texts)
{
    appendTargetRows(first, html, texts, {"cpu", "alt_name", "category"});
}

void appendDeviceTargetRows(const QDomNode &first, QString &html, QStringList &texts)
{
    appendTargetRows(first, html, texts, {"dev", "alt", "grp"});
}

QString supportedTargetsPage(const QString &rows)
{
    return QStringLiteral("<table width=\"100%\" bgcolor=\"#f0f0f0\"><tr bgcolor=\"#cccccc\"><td colspan=\"2\"><h3>Supported Targets</h3></td></tr>") +
           rows + QStringLiteral("</table>");
}
