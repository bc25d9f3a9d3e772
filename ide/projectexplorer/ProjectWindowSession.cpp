// The explorer's search of the solution's file names, and the rows it keeps open and the
// source-control login it keeps from one session to the next.
#include "ActiveConfiguration.h"
#include "ProjectElementItem.h"
#include "ProjectSessionItem.h"
#include "ProjectWindow.h"

#include <base/qtx/PasswordScrambling.h>
#include <base/xml/XmlObject.h>
#include <gui/help/HistoryManager.h>
#include <project/StandardProjectSystem.h>
#include <project/elements/ProjectElement.h>

#include <QDomDocument>

// Lowers the text once here, because searchFiles compares it with lowered file names and does not
// lower it again. Without a project system nothing is added to the results.
void ProjectWindow::search(const QString &text, HistoryManager *results)
{
    if (StandardProjectSystem *system = projectSystem())
        searchFiles(system->solution, text.toLower(), results);
}

// Goes through the element's children depth first. The text must already be in lower case, and an
// empty one matches each file, since every string contains the empty string.
void ProjectWindow::searchFiles(ProjectElement *element, const QString &text, HistoryManager *results)
{
    StandardProjectSystem *system = element->projectSystem;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child)) {
        // Skips the configuration together with what lies below it.
        if (StandardProjectSystem::isConfiguration(child))
            continue;
        if (StandardProjectSystem::isFile(child)) {
            const Path path = system->elementPath(child, activeConfiguration());
            // Only the file name is compared, not its folder: "main" finds src/main.c but not
            // main/util.c.
            if (path.fileName().toLower().contains(text)) {
                const QString file = path.absoluteFilePath();
                Bookmark found(file, -1, -1, file, 5);
                found.setCategory(QStringLiteral("Projects"));
                results->addBookmark(found);
            }
        }
        // Done for files too, so elements nested below a file are also searched.
        searchFiles(child, text, results);
    }
}

void ProjectWindow::saveSession(QDomDocument &document, QDomElement &element, const QString &)
{
    // The walk starts at the first top-level row, the same row from which restoreSession looks
    // paths up.
    if (ProjectElementItem *first = asRow(list->firstChild()))
        saveItem(document, element, first, QString());
    // The login goes with the session so that connecting again needs no prompt.
    if (sourceControlConnected) {
        QDomElement stored = document.createElement(QStringLiteral("SourceCodeControlLogin"));
        stored.setAttribute(QStringLiteral("user"), QString::fromLatin1(login.user.c_str()));
        stored.setAttribute(QStringLiteral("password"), scramblePassword(QString::fromLatin1(login.password.c_str())));
        element.appendChild(stored);
    }
}

// Writes one entry for each open solution, project or folder row. A closed row ends the walk, so
// open rows below it are not recorded.
void ProjectWindow::saveItem(QDomDocument &document, QDomElement &node, ProjectElementItem *item,
                             const QString &prefix)
{
    const int kind = item->itemKind();
    if (!item->isOpen() || !item->element() ||
        (kind != ProjectItem::Solution && kind != ProjectItem::Project && kind != ProjectItem::Folder))
        return;
    // With an open folder src in an open solution Demo, the entries are "Demo" and "Demo;src".
    // They are all written side by side into the same node, parents first.
    const QString path = (prefix.isEmpty() ? QString() : prefix + QLatin1Char(';')) +
                         StandardProjectSystem::elementName(item->element());
    ProjectSessionItem entry(path);
    QDomElement written;
    XmlObject::writeObject(document, node, &entry, written, "ProjectSessionItem");
    for (Q3ListViewItem *child = item->firstChild(); child; child = child->nextSibling())
        if (ProjectElementItem *row = asRow(child))
            saveItem(document, node, row, path);
}

// Opens the rows that saveItem recorded and takes over the stored login. It closes no row, and
// paths that no longer lead to a row are passed over.
void ProjectWindow::restoreSession(QDomDocument &, const QDomElement &element, const QString &)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        ProjectSessionItem entry;
        // The loop visits all child elements, so those that are not row entries are filtered out
        // here.
        if (!XmlObject::readObject(child, &entry) || entry.path().isEmpty())
            continue;
        const QStringList names = entry.path().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (names.isEmpty())
            continue;
        if (ProjectItem *found = findItemByPath(dynamic_cast<ProjectItem *>(list->firstChild()), names, 0))
            found->setOpen(true);
    }
    const QDomElement stored = element.firstChildElement(QStringLiteral("SourceCodeControlLogin"));
    // A session without a login clears the one in memory, while an element that lacks the user
    // attribute leaves it unchanged.
    if (stored.isNull()) {
        login = SourceControlCredentials();
        credentialsKnown = false;
    } else if (stored.hasAttribute(QStringLiteral("user"))) {
        login.user = stored.attribute(QStringLiteral("user")).toLatin1().toStdString();
        login.password = unscramblePassword(stored.attribute(QStringLiteral("password"))).toLatin1().toStdString();
        // With this set, connectSourceControl uses the stored login and does not ask the provider
        // for one.
        credentialsKnown = true;
    }
    refresh();
}
