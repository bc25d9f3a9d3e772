#pragma once
// Writes the queued HTML pages of one input into the output directory, each replacing the file of
// its name. A page whose name leads out of the output directory is refused.
#include "DocGenPage.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DocGenPageWriter
{
public:
    explicit DocGenPageWriter(const QString &outputDirectory, bool verbose);

    // Throws HException "cannot open <name>" when a page cannot be written.
    void write(const QList<DocGenPage> &pages) const;
    // Where the page of that name goes: inside the output directory, or empty when it would leave it.
    QString placeOf(const QString &fileName) const;

private:
    static bool writePage(const QString &place, const QByteArray &bytes);

    QString m_directory;
    bool m_verbose;
};
