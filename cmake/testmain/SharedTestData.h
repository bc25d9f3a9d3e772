#pragma once
// Where tests find the data files shared with the suite's sources (register descriptions and the like).
// Header-only: it reads the test program's own QUENMARK_SOURCE_DIR.
#include <QDir>
#include <QString>

// The folder `name` of the shared test data, canonical; empty when absent.
inline QString sharedTestDataDirectory(const QString &name)
{
    for (const QString &root : {QStringLiteral(QUENMARK_SOURCE_DIR "/../shared/testdata"),
                                QStringLiteral(QUENMARK_SOURCE_DIR "/../../shared/testdata"),
                                QStringLiteral("/work/shared/testdata")}) {
        const QDir candidate(root + QLatin1Char('/') + name);
        if (candidate.exists())
            return candidate.canonicalPath();
    }
    return QString();
}
