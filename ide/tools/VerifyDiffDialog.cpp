#include "VerifyDiffDialog.h"

#include <base/loadfile/LoadFileSectionInterface.h>
#include <base/loadfile/LoadFileSections.h>

VerifyDiffDialog::VerifyDiffDialog(const QString &leftTitle, const LoadFileSections &leftSections,
                                   const QString &rightTitle, const LoadFileSections &rightSections,
                                   int addressDigits, QWidget *parent)
    : DiffDialog(parent, QString(), leftTitle, dumpLines(leftSections, addressDigits), rightTitle,
                 dumpLines(rightSections, addressDigits))
{
    setObjectName(QStringLiteral("VerifyDiffDialog"));
    setWindowTitle(QStringLiteral("Binary Comparison"));
}

QStringList VerifyDiffDialog::dumpLines(const LoadFileSections &sections, int addressDigits)
{
    QStringList lines;
    QString previousName;
    for (const auto &section : sections) {
        const QString name = QString::fromUtf8(section->name());
        if (!name.isEmpty() && name != previousName)
            lines.append(QStringLiteral("\33[1m") + name + QStringLiteral("\33[0m"));
        previousName = name;
        const unsigned char *bytes = section->data(false);
        const uint32_t size = section->size();
        for (uint32_t offset = 0; offset < size; offset += 16) {
            QString line = QString::number(section->address() + offset, 16).toUpper().rightJustified(addressDigits,
                                                                                                    QLatin1Char('0'))
                           + QLatin1Char(':');
            for (uint32_t i = offset; i < size && i < offset + 16; ++i)
                line += QLatin1Char(' ') + QString::number(bytes[i], 16).toUpper().rightJustified(2, QLatin1Char('0'));
            lines.append(line);
        }
        lines.append(QString());
    }
    return lines;
}
