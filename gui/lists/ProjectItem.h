#pragma once
// A node of the project explorer: its kind (solution, project, folder, file, property, a file
// without element, or one of the groups of generated rows) and the code and data sizes of a file,
// which sort numerically.
#include "CorvelListViewItem.h"

class ProjectItem : public CorvelListViewItem
{
public:
    // The numbers are stored and compared; 5 is not used.
    enum ProjectItemKind {
        Solution = 0,
        Project = 1,
        Folder = 2,
        File = 3,
        Property = 4,
        FilePath = 6,
        PropertiesGroup = 7,
        DependenciesGroup = 8,
        ConfigurationGroup = 9,
        OutputFilesGroup = 10
    };

    ProjectItem(Q3ListView *parent, Q3ListViewItem *after, ProjectItemKind kind, const QString &text);
    ProjectItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectItemKind kind, const QString &text);

    int compare(Q3ListViewItem *other, int column, bool ascending) const override;
    ProjectItemKind itemKind() const { return kind; }
    bool isKind(int k) const { return kind == k; }
    bool isSolutionItem() const { return kind == Solution; }
    bool isProjectItem() const { return kind == Project; }
    bool isFolderItem() const { return kind == Folder; }
    bool isFileItem() const { return kind == File; }
    void setSizes(qint64 code, qint64 data);
    // Brings the cached sizes up to date; the explorer's file rows read them from the build.
    virtual void updateSizes() {}

private:
    ProjectItemKind kind;
    qint64 codeSize = 0;
    qint64 dataSize = 0;
};
