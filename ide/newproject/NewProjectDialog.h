#pragma once
// The new-project wizard: where the project goes (a new solution or the open one), the template
// with the project's name and location, then the template's files and configurations. The project
// is created when the template page is left; Finish fills it and shows it in the explorer.
#include <gui/dialogs/CorvelWizard.h>

#include <QList>
#include <QMap>
#include <list>
#include <memory>

class CorvelLineEdit;
class CorvelListView;
class FileSelectorComboBox;
class NewProjectTemplate;
class ProjectElement;
class ProjectTemplates;
class Q3CheckListItem;
class Q3ListViewItem;
class PropertiesChooserDialog;
class QCheckBox;
class QLabel;
class QToolButton;
class SearchBox;
class StandardProjectSystem;

class NewProjectDialog : public CorvelWizard
{
    Q_OBJECT

public:
    // Mode 0: a new solution; 1: into the solution; 2: asks which of the two first.
    NewProjectDialog(QWidget *parent, ProjectElement *solution, int mode);
    ~NewProjectDialog() override;

    void populateTemplates();
    void addTemplate(NewProjectTemplate *entry);
    void addEmptySolutionTemplate();
    bool validateAndCreateProject();
    void addTemplatePages();
    bool importAllFilesChecked() const;
    // The names of the folder and of the folders above it, outermost first, joined by " / ".
    static QString folderPath(ProjectElement *element);

    QWidget *choicePageWidget() const { return choicePage; }
    QWidget *templatePageWidget() const { return templatePage; }
    SearchBox *searchBoxWidget() const { return searchBox; }
    CorvelListView *templateListView() const { return templateList; }
    CorvelLineEdit *nameLineEdit() const { return nameEdit; }
    FileSelectorComboBox *locationComboBox() const { return locationBox; }
    QToolButton *newSolutionToolButton() const { return newSolutionButton; }
    QToolButton *addToSolutionToolButton() const { return addToSolutionButton; }
    CorvelListView *configurationListView() const { return configurationList; }
    QCheckBox *importAllFilesCheckBox() const { return importAllCheckBox; }
    const QList<Q3CheckListItem *> &fileCheckItems() const { return fileItems; }
    ProjectElement *createdProjectElement() const { return createdProject; }
    ProjectElement *solutionElement() const { return solution; }
    bool isNewSolution() const { return newSolution; }
    // The entry of the list's current row; null for a group row or no row.
    NewProjectTemplate *currentEntry() const;

    void showPage(QWidget *page) override;

public slots:
    void refresh();
    void projectHeaderClicked(int section);
    void projectCurrentChanged();
    void newSolutionButtonClicked();
    void addToSolutionButtonClicked();
    void searchStringChanged(const QString &text);
    void openPackageManager();

    void accept() override;
    void reject() override;
    void back() override;
    void next() override;

private:
    void buildChoicePage();
    void buildTemplatePage();
    void listEntry(NewProjectTemplate *entry, const QString &group, const QString &search);
    void updateGroups();
    void discardCreatedProject();
    void copyChoicesToEntry(NewProjectTemplate *entry);
    // Finish's last steps: the explorer shows the new solution or project, the solution is saved and
    // recorded in the history; a new solution becomes the main window's open one.
    void showInExplorer();
    StandardProjectSystem *projectSystem() const;

    std::unique_ptr<ProjectTemplates> templates;
    std::list<std::unique_ptr<NewProjectTemplate>> entries;
    QMap<Q3ListViewItem *, NewProjectTemplate *> itemTemplates;
    ProjectElement *createdProject = nullptr;
    ProjectElement *solution;
    bool newSolution = false;
    QLabel *nameLabel = nullptr;
    CorvelLineEdit *nameEdit = nullptr;
    SearchBox *searchBox = nullptr;
    QLabel *locationLabel = nullptr;
    FileSelectorComboBox *locationBox = nullptr;
    QToolButton *newSolutionButton = nullptr;
    QToolButton *addToSolutionButton = nullptr;
    int groupColumn = 0;
    CorvelListView *templateList = nullptr;
    QWidget *templatePage = nullptr;
    QWidget *choicePage = nullptr;
    QWidget *blankPage = nullptr;
    CorvelListView *configurationList = nullptr;
    QCheckBox *importAllCheckBox = nullptr;
    // The settings page; null when the template offers no settings.
    PropertiesChooserDialog *propertiesChooser = nullptr;
    QList<Q3CheckListItem *> fileItems;
};
