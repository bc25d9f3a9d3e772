/*
 * Assembles the lines that identify the suite in a fixed order, from the product information and,
 * in the long form, the configuration and toolchain lines. The one-argument form passes on the
 * shared configuration; the other takes the document as a parameter, so a caller can supply its
 * own.
 */
#include "VersionText.h"

#include <base/core/ProductInformation.h>
#include <settings/CorvelXml.h>

QStringList versionTextLines(bool brief)
{
    return versionTextLines(brief, *CorvelXml::instance());
}

QStringList versionTextLines(bool brief, const CorvelXml &configuration)
{
    QStringList lines;
    lines << QString::fromLatin1(productGenericName());
    lines << QStringLiteral("Release ") + QString::fromLatin1(fullVersionString());
    if (!brief) {
        QString variant = configuration.variable(QStringLiteral("variant-caption"));
        const QString version = configuration.variable(QStringLiteral("variant-version"));
        // A version without a caption adds no line. "Evaluation" with "30 days" becomes
        // "Evaluation 30 days", and the caption alone has no trailing space.
        if (!variant.isEmpty()) {
            if (!version.isEmpty())
                variant += QLatin1Char(' ') + version;
            lines << variant;
        }
        lines << QStringLiteral("Linux x64");
    }
    lines << QString();
    lines << QStringLiteral("This program comes with no warranty.");
    lines << QStringLiteral("The licences of the free software it includes are listed in its documentation.");
    if (!brief)
        lines << toolchainVersionLines();
    return lines;
}
