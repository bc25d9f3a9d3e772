#pragma once
// An IAR Embedded Workbench workspace (".eww"): the project files it lists, each as the workspace
// writes it (with "$WS_DIR$" as ".") and where it is read from.
#include <QDomDocument>
#include <QList>
#include <QString>

class EWARMWorkspace
{
public:
    struct Member
    {
        // Relative to the workspace's folder when written so; the project keeps this form.
        QString written;
        QString path;
    };

    // The `project` elements of the document's root, in document order; other nodes are passed over.
    EWARMWorkspace(const QDomDocument &document, const QString &workspaceFile);

    const QList<Member> &members() const { return projects; }

private:
    QList<Member> projects;
};
