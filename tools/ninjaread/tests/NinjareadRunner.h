/*
 * Tests lay out a folder with writeText, start the program there with runNinjaread, and then build
 * a SavedSolution from the file it wrote. The constructor does all the parsing, so the object is a
 * snapshot: a second run needs a new one. A file that can't be opened leaves the tables empty,
 * just as a solution without content does, so tests check the exit code or the file itself first.
 */
#pragma once
// Runs the installed ninjaread in a folder, and reads the solution it wrote into a table of
// values keyed "<element path>|<configuration>|<property>", elements named from the solution
// down ("app/Internal CCFRONT/gcc_crt0.s").
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

#include "PeerProgram.h"

inline PeerResult runNinjaread(const QStringList &arguments, const QString &folder)
{
    return runPeerProgram(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/ninjaread"), arguments, folder);
}

// Replaces what the file held; the parent folder must already exist, since opening a file creates
// none.
inline void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

struct SavedSolution {
    QMap<QString, QString> values;
    // Projects in file order.
    QStringList projects;
    // Files by their element path, in file order.
    QStringList files;

    explicit SavedSolution(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader reader(&file);
        // The open elements from the solution down, used as a stack. Each start tag but
        // "configuration" pushes one entry, even an empty name, so that its end tag can pop it.
        QStringList names;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() != QLatin1String("configuration"))
                names.removeLast();
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString tag = reader.name().toString();
            if (tag == QLatin1String("configuration")) {
                // Dropping the solution's own name leaves an empty owner for its direct
                // configurations: their keys look like "|External GCC|macros", found with
                // value("", "macros", "External GCC").
                const QString owner = names.mid(1).join(QLatin1Char('/'));
                for (const QXmlStreamAttribute &attribute : attributes)
                    if (attribute.name() != QLatin1String("Name"))
                        values[owner + '|' + attributes.value("Name").toString() + '|' +
                               attribute.name().toString()] = attribute.value().toString();
                continue;
            }
            names << (tag == QLatin1String("file") ? attributes.value("file_name").toString()
                                                   : attributes.value("Name").toString());
            if (tag == QLatin1String("project"))
                projects << names.last();
            if (tag == QLatin1String("file"))
                files << names.mid(1).join(QLatin1Char('/'));
        }
    }
    QString value(const QString &element, const QString &property, const QString &configuration = "Common") const
    {
        return values.value(element + '|' + configuration + '|' + property);
    }
    // Tells an absent property from one saved as empty, for both of which value() returns an empty
    // string.
    bool has(const QString &element, const QString &property, const QString &configuration = "Common") const
    {
        return values.contains(element + '|' + configuration + '|' + property);
    }
};
