/*
 * Keeps an ordered list of file-type entries and, beside it, a map from suffix to type name. The
 * constructor feeds the built-in entries through addFilter(), which fills both, so their order
 * decides which name a suffix gets. nameForSuffix() reads the map, while singularTypeName()
 * searches the list for the narrowest entry.
 */
#include "FileTypeFilters.h"

#include <base/core/ProductInformation.h>
#include <settings/FileFilters.h>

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
    addFilter(QStringLiteral("Text Files|txt;log"));
    // The target's extra suffixes, an array ended by a null pointer, join the entry before it is
    // added, since addFilter() reads the suffixes only once.
    QString assembly = QStringLiteral("Assembly Source Files|asm;s;inc");
    if (const char *const *extra = targetAssemblerSuffixes())
        for (; *extra; ++extra)
            assembly += QLatin1Char(';') + QLatin1String(*extra);
    addFilter(assembly);
    for (const char *entry :
         {"Java Source Files|java",
          "JavaScript Files|js;jse;scr", "JSON Files|json", "Markdown Files|md", "Python Files|py",
          "Web Files|htm;html;css", "XML Files|xml;xsd;xsl;xslt", "VHDL Files|vhd;vhdl;bsd;bsdl", "YAML Files|yaml",
          "STAPL Files|stapl;jam", "Project Files|duz", "All Files|*"})
        addFilter(QLatin1String(entry));
}

void FileTypeFilters::addFilter(const QString &entry)
{
    filterList.append(entry);
    const QString name = fileFilterDescription(entry);
    // A suffix that already has a name keeps it: "h" stays with "C Header Files" although "C
    // Files" lists it later.
    for (const QString &suffix : fileFilterSuffixList(entry))
        if (!suffixes.contains(suffix))
            suffixes.insert(suffix, name);
}

QString FileTypeFilters::singularTypeName(const QString &suffix) const
{
    int fewest = 999;
    QString winner;
    for (const QString &entry : filterList) {
        const QStringList listed = fileFilterSuffixList(entry);
        // The strict comparison leaves a tie with the earlier entry. For "cc" the entries have 3,
        // 6 and 7 suffixes, so "C++ Source Files" wins.
        if (listed.contains(suffix) && listed.size() < fewest) {
            fewest = listed.size();
            winner = fileFilterDescription(entry);
        }
    }
    if (winner.isEmpty())
        return QStringLiteral(".%1 File").arg(suffix);
    // Drops the plural: "C Header Files" becomes "C Header File".
    return winner.replace(QStringLiteral(" Files"), QStringLiteral(" File"));
}

QString fileTypeNameForSuffix(const QString &suffix)
{
    const QString name = FileTypeFilters::instance().nameForSuffix(suffix);
    return name.isEmpty() ? QStringLiteral("(Other Files)") : name;
}
