#include "ConfigValueText.h"
#include "UserDirectories.h"

QString configValueText(const QDomElement &element, const QString &installDirectory)
{
    QString value = element.attribute(QStringLiteral("value"));
    if (element.attribute(QStringLiteral("expand")).compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return value;
    // The search goes on after each replacement, so a directory holding "$(" is not expanded again.
    int from = 0;
    for (;;) {
        const int start = value.indexOf(QLatin1String("$("), from);
        if (start < 0)
            break;
        const int end = value.indexOf(QLatin1Char(')'), start + 2);
        if (end < 0)
            break;
        const QString name = value.mid(start + 2, end - start - 2);
        QString replacement;
        if (name == QLatin1String("CorvelDir"))
            replacement = installDirectory;
        else if (name == QLatin1String("UserHomeDir"))
            replacement = QTx::homeDirectory();
        else if (name == QLatin1String("UserDataDir"))
            replacement = QTx::dataHomeDirectory();
        value.replace(start, end - start + 1, replacement);
        from = start + replacement.size();
    }
    return value;
}
