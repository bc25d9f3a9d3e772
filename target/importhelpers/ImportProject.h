#pragma once
// The importer object of a project-import plug-in: it reads one foreign project description and
// builds the solution through the host's helper object. Every plug-in compiles this base in; the
// host sees only the virtual operations. New virtual operations go at the end.
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

class ImportProjectHelperFunctions;
class ProjectElement;

class ImportProject
{
public:
    // The helper object is the host's, valid for the importer's whole life.
    explicit ImportProject(ImportProjectHelperFunctions *callbacks) : callbacks(callbacks) {}
    ImportProject(const ImportProject &) = delete;
    ImportProject &operator=(const ImportProject &) = delete;
    virtual ~ImportProject() = default;

    // Imports the file and returns the path of the solution it saved and closed; empty with the
    // reason in `error`, or with `error` empty when the user cancelled in a host dialog.
    virtual QString importProject(const QString &fileName, QString &error) = 0;

    // The first direct child element of that tag (case-sensitive); null when none.
    QDomElement findChildElement(const QDomNode &node, const QString &tagName);
    // The by-tag lookup along the path; null as soon as one step finds nothing, the node itself
    // (as an element) for an empty path.
    QDomElement findChildElement(const QDomNode &node, const QStringList &path);
    QList<QDomElement> findChildElements(const QDomNode &node, const QString &tagName);
    // The text of the child element, when its first child is a text node; "" otherwise.
    QString getField(const QDomElement &element, const QString &tagName);
    // Forward slashes, one trailing separator dropped.
    QString fixPath(QString path);
    // "" on success; otherwise "Cannot open <path> for reading", or the path, the parser's message
    // and its line and column.
    QString loadXML(const QString &fileName, QDomDocument &document);
    // The first configuration of the element's solution that inherits from both; "" when none.
    QString getExternalConfiguration(ProjectElement *element, const QString &first, const QString &second);

protected:
    // Saves and closes the solution; the path of its file.
    QString saveAndCloseSolution(ProjectElement *solution);
    // Adds the file to the folder; one that is not on disk is still added, and named in a message.
    ProjectElement *addProjectFile(ProjectElement *folder, const QString &name);

    ImportProjectHelperFunctions *callbacks;
};
