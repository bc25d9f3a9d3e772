#pragma once
// An entry of the Tools menu and the context menus: a program or viewer run on what the user
// clicked, a location or a project element, enabled only where it can act on it.
#include <gui/actions/CorvelAction.h>
#include <project/diagnostics/Bookmark.h>

#include <memory>

class BuildLog;
class BuildLogItem;
class ProjectElement;
class ToolCorvelBuilder;

class Tool : public CorvelAction
{
    Q_OBJECT

public:
    // Texts, tips and keys come from the GUI definition under the name; activating runs the tool.
    Tool(QObject *parent, const char *name);
    Tool(const QPixmap &pixmap, QObject *parent, const char *name);
    ~Tool() override;

    // A clicked location; the element and configuration are cleared.
    void setBookmark(const Bookmark &b);
    // A clicked project element with the build configuration; the bookmark is cleared.
    void setElement(ProjectElement *element, const QString &configuration);

    // Forgets the project element and configuration and enables the tool as it now applies.
    void clearElement();

    const Bookmark &bookmark() const { return clicked; }
    ProjectElement *element() const { return projectElement; }
    QString configuration() const { return buildConfiguration; }

    // The files of the element's tree that a run takes: built in the tool's configuration and
    // accepted by the tool.
    int countItems(ProjectElement *element);
    // Whether to run on the element (the project explorer's current one when there is none):
    // a run over 20 items or more asks first.
    bool confirmRun();

    // Whether the file name passes the tool's filter: ";"-separated wildcards found anywhere in it.
    bool matchesFileFilter(const QString &fileName);

    // Whether the tool can act on its context: any element, or a location that is a local file.
    virtual bool isApplicable();
    // Whether a run over many items asks first.
    virtual bool confirmsLargeRuns() { return true; }
    // Whether a run over a tree takes this file element.
    virtual bool acceptsFile(ProjectElement *file);
    virtual QString fileFilter() { return QStringLiteral("*"); }
    virtual void runOnFile() = 0;
    virtual void runOnElement(ProjectElement *file) = 0;
    virtual void prepareOutput() {}

public slots:
    // Runs on the clicked location, else on every file of the clicked element's tree it accepts.
    virtual void execute();

protected:
    // The files of a folder, project or solution in order; a file element itself when it is one.
    void runOnTree(ProjectElement *element);
    // The output page of the tools that have one: made on the first run and registered with the
    // Output window under the name, then cleared and shown for every run.
    void preparePage(const QString &name);

    // The log a run writes its group and result to; the tools with a page of their own make it
    // in prepareOutput.
    BuildLog *log = nullptr;
    int itemCount = 0;
    BuildLogItem *groupItem = nullptr;
    int stepsDone = 0;
    // The verb the log shows while the tool runs.
    QString message;
    // Writes build steps into the log; only the built-in build tools make one.
    std::unique_ptr<ToolCorvelBuilder> builder;

private:
    void updateEnabled();
    static bool isBuilt(ProjectElement *file, const QString &configuration);

    Bookmark clicked;
    ProjectElement *projectElement = nullptr;
    QString buildConfiguration;
};
