#pragma once
// The project explorer's tree of solutions, projects, folders and files, and the commands that
// collapse it to one level.
#include <QWidget>

class CorvelListView;
class ProjectElement;
class ProjectItem;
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
    // Adds the file, by its path relative to the project, under the folder (or project) row and
    // selects the new row; none for a file the project already holds ("File already in project")
    // or a row that stands for no element.
    static ProjectItem *addFilesToFolder(ProjectItem *folder, const QString &fileName);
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
