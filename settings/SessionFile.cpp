/*
 * Writes and reads a session as one XML document: under the root there is an element per registry
 * key, a "Files" list of open editors and the state of the main window. save builds the whole
 * document in memory before it writes the file. load runs in a fixed order: clear the registered
 * objects, parse, restore them, restore the window, and open the files last. Paths are handled
 * relative to the session file's directory, and guarded keeps an HException from one object or
 * editor from stopping the rest of the load.
 */
#include "SessionFile.h"
#include "SessionObject.h"

#include <base/core/AtomicFile.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/Path.h>
#include <base/core/SystemMacros.h>
#include <base/xml/BoundedDomContent.h>
#include <base/xml/XmlObject.h>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace {
QString directoryOf(const QString &path)
{
    // "/a/b/s.xml" gives "/a/b"; a bare file name gives the current directory.
    return QFileInfo(path).absolutePath();
}

QString attribute(const QDomElement &element, const char *name)
{
    // An absent attribute reads as an empty text, so the comparisons with "1" simply fail.
    return element.attribute(QString::fromLatin1(name));
}

// One object's fault costs its own state, not the rest of the session.
template <class Action>
void guarded(const QString &what, const QString &path, Action action)
{
    // Only HException is caught; any other exception passes through to the caller.
    try {
        action();
    } catch (const HException &exception) {
        logErrorText(QStringLiteral("session file %1: %2: %3").arg(path, what, QString::fromStdString(exception.message)));
    }
}

void saveFiles(QDomDocument &document, QDomElement &session, SessionWindow &window, const QString &directory)
{
    QDomElement files = document.createElement(QStringLiteral("Files"));
    session.appendChild(files);
    QStringList groups;
    for (SessionEditor *editor : window.edits())
        if (!editor->filePath().isEmpty()) {
            // Groups are collected in the order in which their first editor with a path appears.
            // The entries are then written group by group, in the order of groupEdits rather than
            // of edits().
            const QString group = window.windowGroupOf(editor);
            if (!groups.contains(group))
                groups.append(group);
        }
    SessionEditor *focused = window.focusedEditor();
    for (const QString &group : qAsConst(groups))
        for (SessionEditor *editor : window.groupEdits(group)) {
            if (editor->filePath().isEmpty())
                continue;
            QDomElement entry = document.createElement(QStringLiteral("SessionOpenFile"));
            files.appendChild(entry);
            entry.setAttribute(QStringLiteral("path"), Path::relativeOrAbsolutePath(directory, editor->filePath()));
            entry.setAttribute(QStringLiteral("windowGroup"), group);
            if (editor == focused)
                entry.setAttribute(QStringLiteral("selected"), QStringLiteral("1"));
            editor->saveSession(document, entry, directory);
        }
}

bool parse(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString message;
    int line = 0, column = 0;
    // The message and position logged below come from this first try; the Latin-1 retry reports
    // none.
    if (setBoundedDomContent(document, bytes, &message, &line, &column))
        return true;
    // Files of earlier releases are 8-bit text without a declaration.
    if (setBoundedDomContent(document, QString::fromLatin1(bytes)))
        return true;
    // The next save replaces the file; a copy keeps what it held for the user to recover.
    const QString copy = path + QStringLiteral(".damaged");
    // QFile::copy does not overwrite, so an older copy has to go first; only the latest damaged
    // file is kept.
    QFile::remove(copy);
    QFile::copy(path, copy);
    logErrorText(QStringLiteral("cannot read session file %1: %2 line: %3 column: %4; kept as %5")
                 .arg(path, message)
                 .arg(line)
                 .arg(column)
                 .arg(copy));
    return false;
}

void openFiles(QDomDocument &document, const QDomElement &session, SessionWindow &window, const QString &directory,
               const QString &path)
{
    SessionEditor *selected = nullptr;
    const QDomElement files = session.firstChildElement(QStringLiteral("Files"));
    for (QDomElement entry = files.firstChildElement(QStringLiteral("SessionOpenFile")); !entry.isNull();
         entry = entry.nextSiblingElement(QStringLiteral("SessionOpenFile"))) {
        QString file = window.systemMacros().replaceSystemMacros(attribute(entry, "path"));
        if (file.isEmpty())
            continue;
        if (QFileInfo(file).isRelative())
            file = directory + QLatin1Char('/') + file;
        QString group = attribute(entry, "windowGroup");
        // A group the window does not know becomes the empty name; the file is still opened.
        if (!group.isEmpty() && !window.hasWindowGroup(group))
            group.clear();
        if (!QFileInfo::exists(file))
            continue;
        SessionEditor *editor;
        // The binary flag is checked first and wins if both are set.
        if (attribute(entry, "useBinaryEdit") == QLatin1String("1"))
            editor = window.openBinaryFile(file, group);
        else if (attribute(entry, "useTextEdit") == QLatin1String("1"))
            editor = window.openTextFile(file, attribute(entry, "codecName"), group);
        else
            editor = window.openFile(file);
        if (!editor)
            continue;
        // If restoring throws an HException, the editor stays open and can still become the
        // selected one.
        guarded(file, path, [&] { editor->restoreSession(document, entry, directory); });
        if (attribute(entry, "selected") == QLatin1String("1"))
            selected = editor;
    }
    // Focus is given once, after the last file has opened; if several entries are marked, the last
    // one opened wins.
    if (selected)
        window.focusEdit(selected);
}
} // namespace

SessionWindow::~SessionWindow() = default;

namespace SessionFile {

QString sessionDocumentType()
{
    return QStringLiteral("Halvane_Session_File");
}

bool save(const Registry &registry, SessionWindow &window, const QString &path)
{
    QDomImplementation implementation;
    QDomDocument document(implementation.createDocumentType(sessionDocumentType(), QString(), QString()));
    QDomElement session = document.createElement(QStringLiteral("session"));
    document.appendChild(session);
    const QString directory = directoryOf(path);
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        QDomElement element = document.createElement(it.key());
        session.appendChild(element);
        // The file is not touched until the whole document is built, so an exception here leaves
        // the old session file as it was.
        it.value()->saveSession(document, element, directory);
    }
    saveFiles(document, session, window, directory);
    if (QObject *mainWindow = window.sessionWindowObject()) {
        QDomElement element;
        XmlObject::writeObject(document, session, mainWindow, element, window.sessionWindowClass());
    }
    // No XML declaration is added here, and XML without one is read as UTF-8, which matches these
    // bytes.
    const QByteArray bytes = document.toString(1).toUtf8();
    // The commit is reached only when open and write have both succeeded.
    AtomicFile file(path);
    // Owner-only: the explorer keeps the source-control login here.
    return file.open(0600) && file.write(bytes.constData(), size_t(bytes.size())) && file.commit();
}

bool load(const Registry &registry, SessionWindow &window, const QString &path)
{
    // Clearing comes before parsing, so a missing or unreadable file leaves the objects cleared,
    // not holding the state of the former session.
    for (SessionObject *object : registry)
        object->clearSession();
    QDomDocument document(sessionDocumentType());
    if (!parse(path, document))
        return false;
    const QDomElement session = document.firstChildElement(QStringLiteral("session"));
    const QString directory = directoryOf(path);
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        const QDomElement element = session.firstChildElement(it.key());
        // An object without an element in the file still gets the call, with a null element.
        guarded(it.key(), path, [&] { it.value()->restoreSession(document, element, directory); });
    }
    if (QObject *mainWindow = window.sessionWindowObject()) {
        XmlObject::readObject(session.firstChildElement(QString::fromLatin1(mainWindow->metaObject()->className())),
                              mainWindow);
        window.refreshConfigurationChooser();
    }
    openFiles(document, session, window, directory, path);
    // True means that the file was parsed; an HException from a single object has only been
    // logged.
    return true;
}

} // namespace SessionFile
