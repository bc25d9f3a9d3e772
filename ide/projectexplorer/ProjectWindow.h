#pragma once
// The project explorer's tree of solutions, projects, folders and files, and the commands that
// collapse it to one level.
#include <QWidget>

class CorvelListView;
class ProjectElement;
class PropertyClass;

class ProjectWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWindow(QWidget *parent);

    CorvelListView *listView() const { return list; }
    // Shows every node of the kind (0 solution, 1 project, 2 folder, 3 file) and nothing below them.
    void collapseToLevel(int kind);
    // Copies the file that the property names into the element's project folder and points the
    // property at the copy ("$(ProjectDir)/" + its name). Keeping an existing copy asks whether to
    // point the property at it.
    static void importFileFromProperty(QWidget *parent, ProjectElement *element, PropertyClass *property,
                                       const QString &configuration);

public slots:
    void collapseToSolutions() { collapseToLevel(0); }
    void collapseToProjects() { collapseToLevel(1); }
    void collapseToFolders() { collapseToLevel(2); }
    void collapseToFiles() { collapseToLevel(3); }

private:
    CorvelListView *list;
};
