#include "FileTypeFilters.h"

#include <base/core/ProductInformation.h>

FileTypeFilters &FileTypeFilters::instance()
{
    static FileTypeFilters table(cplusplusEnabled());
    return table;
}

FileTypeFilters::FileTypeFilters(bool cplusplus)
{
    addFilter(QStringLiteral("C Source Files|c"));
    addFilter(QStringLiteral("C Header Files|h"));
    addFilter(QStringLiteral("C Files|c;h"));
    if (cplusplus) {
        addFilter(QStringLiteral("C++ Source Files|cpp;cxx;cc"));
        addFilter(QStringLiteral("C++ Header Files|hpp;hxx"));
        addFilter(QStringLiteral("C++ Files|cpp;cxx;cc;h;hpp;hxx"));
        addFilter(QStringLiteral("C and C++ Files|c;cpp;cxx;cc;h;hpp;hxx"));
    }
    for (const char *entry :
         {"Text Files|txt;log", "Assembly Source Files|asm;s;inc", "Java Source Files|java",
          "JavaScript Files|js;jse;scr", "JSON Files|json", "Markdown Files|md", "Python Files|py",
          "Web Files|htm;html;css", "XML Files|xml;xsd;xsl;xslt", "VHDL Files|vhd;vhdl;bsd;bsdl", "YAML Files|yaml",
          "STAPL Files|stapl;jam", "Project Files|duz", "All Files|*"})
        addFilter(QLatin1String(entry));
}

QStringList FileTypeFilters::entrySuffixes(const QString &entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    return entry.mid(bar + 1).section(QLatin1Char('|'), 0, 0).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void FileTypeFilters::addFilter(const QString &entry)
{
    filterList.append(entry);
    const QString name = entry.section(QLatin1Char('|'), 0, 0);
    for (const QString &suffix : entrySuffixes(entry))
        if (!suffixes.contains(suffix))
            suffixes.insert(suffix, name);
}

QString FileTypeFilters::singularTypeName(const QString &suffix) const
{
    int fewest = 999;
    QString winner;
    for (const QString &entry : filterList) {
        const QStringList listed = entrySuffixes(entry);
        if (listed.contains(suffix) && listed.size() < fewest) {
            fewest = listed.size();
            winner = entry.section(QLatin1Char('|'), 0, 0);
        }
    }
    if (winner.isEmpty())
        return QStringLiteral(".%1 File").arg(suffix);
    return winner.replace(QStringLiteral(" Files"), QStringLiteral(" File"));
}
