#pragma once
// Makes a new source or text file from one of a list of templates, on its own or in a project
// folder of the open solution; the chosen template creates the file once the dialog has closed.
#include <gui/dialogs/CorvelDialog.h>

#include <QList>
#include <QMap>

class CorvelLineEdit;
class CorvelListView;
class FileSelectorComboBox;
class NewFileTemplate;
class ProjectItem;
class Q3ListViewItem;
class QLabel;

class NewFileDialog : public CorvelDialog
{
    Q_OBJECT

public:
    NewFileDialog(QWidget *parent, ProjectItem *item);

    // The dialog does not own its templates; they must outlive its run.
    void addTemplate(NewFileTemplate *fileTemplate);
    // Lists the templates, makes the C file current and runs the dialog modally.
    void populateAndExec();

    CorvelListView *templateListView() const { return templateList; }
    CorvelLineEdit *nameLineEdit() const { return nameEdit; }
    FileSelectorComboBox *locationComboBox() const { return locationBox; }
    QString descriptionText() const;

public slots:
    void currentChanged(Q3ListViewItem *item);
    void textChanged();
    void accept() override;

private:
    QString initialLocation() const;

    CorvelListView *templateList;
    CorvelLineEdit *nameEdit;
    FileSelectorComboBox *locationBox;
    QLabel *descriptionLabel;
    QLabel *nameLabel;
    QLabel *locationLabel;
    QList<NewFileTemplate *> templates;
    ProjectItem *projectItem;
    QMap<Q3ListViewItem *, NewFileTemplate *> itemTemplates;
};
