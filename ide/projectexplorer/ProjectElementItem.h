#pragma once
// A project explorer row: one element of the open solution (solution, project, folder or file),
// or a row the explorer derives from one (a file without element, or a group of such rows). It
// keeps the refresh work pending for it and the statistics of its build output.
#include "ItemStatistics.h"

#include <base/core/Path.h>
#include <gui/lists/ProjectItem.h>
#include <ide/sourcecontrol/SourceControlItemStatus.h>

#include <QDateTime>

class ProjectElement;
class ProjectWindow;
class PropertyClass;
class PropertyValueList;
struct SourceControlFileStatus;

class ProjectElementItem : public ProjectItem
{
public:
    // Pending refresh work of a row.
    enum RefreshFlag : unsigned { RefreshOutputs = 1, RefreshProperties = 2, RefreshSourceControl = 4 };

    // Element rows; the kind follows the element's kind.
    ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, ProjectElement *element);
    ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectElement *element);
    ProjectElementItem(Q3ListView *parent, Q3ListViewItem *after, ProjectItemKind kind, const QString &text,
                       ProjectElement *element);
    ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectItemKind kind, const QString &text,
                       ProjectElement *element);
    // A row without element: a file (its path is the text, the row shows its name) or a group.
    ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &text, ProjectItemKind kind);
    // A property row: the owner's value of the class in a configuration, shown as "caption: value".
    ProjectElementItem(Q3ListViewItem *parent, Q3ListViewItem *after, ProjectElement *owner, PropertyClass *property,
                       const QString &configuration, const QString &value);
    ~ProjectElementItem() override;

    ProjectElement *propertyOwner() const { return owner; }
    PropertyClass *propertyClass() const { return shownProperty; }
    // The short description of the shown value's class, taken when the row was made.
    const QString &propertyCaption() const { return caption; }
    // The configuration of the shown value; "Common" for the values of no configuration.
    QString propertyConfiguration() const { return valueConfiguration; }
    QString propertyValueText() const { return valueText; }
    // The value as the row paints it (grouped digits, units, special texts); the stored text until set.
    void setDisplayedValue(const QString &text) { displayedValue = text; }
    // A value kept on the element itself, in none of its configurations, paints "None" in italics.
    void setOutsideConfigurations(bool outside) { outsideConfigurations = outside; }
    // A property row whose class the favourites list names, while favourites are grouped.
    bool isFavoriteProperty() const;

    ProjectElement *element() const { return projectElement; }
    // Sort rank, caption and renaming from the element.
    void setElement(ProjectElement *element);
    // "Solution '%1'", "Project '%1'", a file's display name, or the element's name.
    void updateText();
    const Path &path() const { return cachedPath; }
    // A project row's own file (its CMake file); other rows keep the path they were made with.
    void setPath(const Path &path) { cachedPath = path; }
    bool hasCMakeListsPath() const { return isProjectItem() && !cachedPath.isEmpty(); }
    // Solutions and files: the element's file in the active build configuration; other rows their own path.
    Path filePath() const;
    // Solutions and files: the element's file in the active build configuration; file rows: their path.
    QString filePathText() const;
    // The first child whose column-0 text is the text, or null.
    static ProjectElementItem *childByText(Q3ListViewItem *parent, const QString &text);
    // The row and every row below it that shows an element are painted again.
    static void repaintTree(Q3ListViewItem *item);

    unsigned refreshFlags = 0;
    // Set while the explorer's filter shows the row for a match of its own or below it.
    unsigned char filterMatch = 0;
    SourceControlItemStatus sourceControl;
    // Solutions, files and projects with a file of their own (their CMakeLists file) have a
    // source-control state.
    bool carriesSourceControlState() const;
    // The file whose state the row shows; empty for a row without one.
    QString sourceControlPath() const;
    // Copies a provider's answer into the row: flags and texts of a known status, which gives the
    // state Controlled, or the state NotControlled alone. True when the answer carried a status.
    bool setSourceControlStatus(const SourceControlFileStatus &status);
    // What the properties window lists for the row in the configuration: the element's values and,
    // once the provider answered for the file, its source-control status; null without an element.
    PropertyValueList *properties(const QString &configuration) const;
    // The element whose values the row's properties are: its own, or for a file without element
    // (an output or a dependency) the solution's file element of that path, if the solution has one.
    ProjectElement *propertyElement() const;
    // The file takes the base operation in its state (Add only while it exists).
    bool takesSourceControlOperation(int operation, bool locksSupported) const;

    const ItemStatistics &currentStatistics() const { return current; }
    const ItemStatistics &previousStatistics() const { return previous; }
    void setStatistics(uint32_t code, uint32_t data, uint32_t readOnly);
    // The figures before a build, for the differences the next one shows.
    void snapshotStatistics();
    // Records the build output whose figures the row shows; an empty name forgets it.
    void setBuildOutput(const QString &file);
    // Fills figures not yet computed: a folder sums its rows, a row with a build output reads it.
    void computeSizes();
    // The figures are computed again when next shown (the zeros kept while statistics were off).
    void invalidateStatistics() { current.state = ItemStatistics::NotComputed; }
    // The figure a statistics column shows; read-only data counts as code or as data by the
    // "Statistics Read-Only Data Handling" setting.
    static uint32_t codeSize(const ItemStatistics &statistics);
    static uint32_t dataSize(const ItemStatistics &statistics);
    void updateSizes() override;

    // Solutions and projects are renamed by their bare name; a cancelled rename shows the row's
    // caption again.
    void startRename(int column) override;
    void cancelRename(int column) override;
    // Ends a rename of the name in progress without taking what was typed; the caption again.
    void cancelRenameAndRestore();

    // Columns 1 and 2 show the code and data sizes, or their change since the last build.
    QString text(int column) const override;
    // A project sorts as "Project " and its name; every other row by its text.
    QString key(int column, bool ascending) const override;
    // Growth orange, shrinkage green; names by kind under "Color Nodes"; excluded elements grey.
    QColor columnTextColor(int column) const override;
    int width(const QFontMetrics &metrics, const Q3ListView *view, int column) const override;
    QString buildOutputFile() const { return outputFile; }

    // Rows of solutions, projects, folders and files take drops, whatever they carry.
    bool acceptDrop(const QMimeData *data) const override;
    // A dragged row moves here; dropped files and folders join the project.
    void dropped(QDropEvent *event) override;

    void paintCell(QPainter *painter, const QColorGroup &group, int column, int width, int alignment) override;
    // The badge after an element's name, as the explorer's settings ask: a solution's project
    // count, a folder's file count, and whether an element's properties are set on it.
    QString adornmentText(int column, int part) const override;
    // Column 0 shows what the row stands for: the solution, the kind of project, the file's type,
    // an open or closed folder, a property or a group of generated rows.
    const QPixmap *pixmap(int column) const override;
    // The name of the icon that pixmap(0) shows, empty for none.
    QString iconName() const;
    // A solution's or file's flag colour ("solution_flag", "file_flag" in "Common"), which stands
    // in for its icon; null without a known colour and for starred files.
    const QPixmap *flagSwatch() const;
    // The overlays of the icon, as decoratedIcon takes them: what a dynamic folder shows, a file
    // outside its project, an excluded file or folder greyed; a project for another platform
    // greyed, one that cannot be edited with a padlock; a linked solution's shortcut arrow.
    unsigned overlayFlags() const;
    // The source-control annotation beside the row's icon: for rows with a state of their own,
    // while the solution is under source control and "Show Source Control Annotation" is on.
    QPixmap *overlayIcon() const;
    // The catalogue's name of that annotation, empty for none.
    QString overlayIconName() const;
    QPixmap *icon() const override { return overlayIcon(); }

private:
    static ProjectItemKind kindOf(const ProjectElement *element);
    bool isExcluded() const;
    // A property row's name cell: the caption and ": " in the text colour, the value after it in
    // the palette's mid colour.
    void paintPropertyCell(QPainter *painter, const QColorGroup &group, int width);
    ProjectWindow *window() const;

    ProjectElement *projectElement = nullptr;
    ProjectElement *owner = nullptr;
    PropertyClass *shownProperty = nullptr;
    QString caption;
    QString valueConfiguration;
    QString valueText;
    QString displayedValue;
    bool outsideConfigurations = false;
    Path cachedPath;
    QString outputFile;
    QDateTime outputTime;
    ItemStatistics previous;
    ItemStatistics current;
    mutable QPixmap annotation;
};

// The explorer's row behind a list item, or null for another kind of item.
inline ProjectElementItem *asRow(Q3ListViewItem *item)
{
    return dynamic_cast<ProjectElementItem *>(item);
}
