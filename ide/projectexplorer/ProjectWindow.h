#pragma once
// The project explorer's tree of solutions, projects, folders and files, and the commands that
// collapse it to one level.
#include <QWidget>

class CorvelListView;

class ProjectWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWindow(QWidget *parent);

    CorvelListView *listView() const { return list; }
    // Shows every node of the kind (0 solution, 1 project, 2 folder, 3 file) and nothing below them.
    void collapseToLevel(int kind);

public slots:
    void collapseToSolutions() { collapseToLevel(0); }
    void collapseToProjects() { collapseToLevel(1); }
    void collapseToFolders() { collapseToLevel(2); }
    void collapseToFiles() { collapseToLevel(3); }

private:
    CorvelListView *list;
};
