#include "SettingsFile.h"

#include "TextTransforms.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String settingElement("setting");

// Files of earlier versions name the middle dot and the no-break space without declaring
// them; other undeclared names stay in the value as they were written.
class SettingsEntityResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &name) override
    {
        return QTx::decodeXMLEntities(QLatin1Char('&') + name + QLatin1Char(';')).replace(QLatin1Char('&'), QLatin1String("&amp;"));
    }
};

// The node the reader stands on, with everything inside it, as XML text.
QString serialiseNode(QXmlStreamReader &reader)
{
    QString text;
    QXmlStreamWriter writer(&text);
    int depth = 0;
    do {
        writer.writeCurrentToken(reader);
        if (reader.isStartElement())
            ++depth;
        else if (reader.isEndElement())
            --depth;
    } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
    return QTx::decodeXMLEntities(text);
}

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

// XML 1.0 cannot carry control characters other than tab and line ends, even as references:
// such characters are left out so that the file stays readable. A carriage return is written
// as a reference, since a parser turns a literal one into a line feed.
QString fileText(const QString &text)
{
    QString result;
    const QVector<uint> characters = text.toUcs4();
    bool plain = true;
    for (uint c : characters)
        plain = plain && c != 0xD && isXmlCharacter(c);
    if (plain)
        return QTx::escapeXMLMarkup(text);
    for (uint c : characters) {
        if (c == 0xD)
            result.append(QLatin1String("&#13;"));
        else if (isXmlCharacter(c))
            result.append(QTx::escapeXMLMarkup(QString::fromUcs4(&c, 1)));
    }
    return result;
}

QByteArray settingsDocument(const SettingsMap &map)
{
    QString text = QStringLiteral("<!DOCTYPE Quenmark_Settings_File>\n<settings>\n");
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it->state == SettingsEntry::Removed)
            continue;
        text += QLatin1String("  <setting name=\"") + fileText(it.key()) + QLatin1String("\">") + fileText(it->value)
                + QLatin1String("</setting>\n");
    }
    text += QLatin1String("</settings>\n");
    return text.toUtf8();
}

// The new file takes over the permissions of the file it replaces.
bool writeWholeFile(const QString &fileName, const QByteArray &bytes, const QString &replaced)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    struct stat status;
    bool ok = ::stat(QFile::encodeName(replaced).constData(), &status) != 0 || ::fchmod(file.handle(), status.st_mode & 07777) == 0;
    ok = ok && file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

bool readSettingsFile(const QString &fileName, SettingsMap &map)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    SettingsEntityResolver resolver;
    reader.setEntityResolver(&resolver);

    SettingsMap result;
    QString key;
    bool awaitingFirstChild = false;
    bool inText = false;
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid) {
        if (inText) {
            // Character data split by references or CDATA sections is still one text node.
            if (reader.isCharacters()) {
                result[key].value += reader.text();
                continue;
            }
            inText = false;
        }
        if (awaitingFirstChild) {
            awaitingFirstChild = false;
            const bool named = !key.isEmpty();
            if (reader.isCharacters()) {
                inText = named;
                if (named)
                    result[key] = SettingsEntry{reader.text().toString(), SettingsEntry::Stored};
                continue;
            }
            if (!reader.isEndElement()) {
                const QString value = serialiseNode(reader);
                if (named)
                    result[key] = SettingsEntry{value, SettingsEntry::Stored};
                continue;
            }
            if (named)
                result[key] = SettingsEntry{QString(), SettingsEntry::Stored};
        }
        if (reader.isStartElement() && reader.name() == settingElement) {
            key = reader.attributes().value(QLatin1String("name")).toString();
            awaitingFirstChild = true;
        }
    }
    if (reader.hasError())
        return false;
    map.swap(result);
    return true;
}

bool writeSettingsFile(const QString &fileName, const SettingsMap &map)
{
    const QString newName = fileName + QLatin1String(".new");
    if (!writeWholeFile(newName, settingsDocument(map), fileName)) {
        QFile::remove(newName);
        return false;
    }
    // The backup is a second name of the current file, so the settings file's name never
    // goes missing for a process that looks at it between the steps.
    const QByteArray current = QFile::encodeName(fileName);
    const QByteArray backup = QFile::encodeName(fileName + QLatin1String(".bak"));
    ::unlink(backup.constData());
    if (::link(current.constData(), backup.constData()) != 0)
        QFile::copy(fileName, fileName + QLatin1String(".bak"));
    if (std::rename(QFile::encodeName(newName).constData(), current.constData()) != 0) {
        QFile::remove(newName);
        return false;
    }
    return true;
}

void mergeSettingsChanges(const SettingsMap &changes, SettingsMap &map)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it->state == SettingsEntry::Changed)
            map.insert(it.key(), SettingsEntry{it->value, SettingsEntry::Stored});
        else if (it->state == SettingsEntry::Removed)
            map.remove(it.key());
    }
}
