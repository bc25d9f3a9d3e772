#pragma once
// The new-project wizard: a page choosing the template with the project's name and location,
// then the template's options. The template search box belongs to the first page only.
#include <gui/dialogs/CorvelWizard.h>

class CorvelListView;
class QLineEdit;
class SearchBox;

class NewProjectDialog : public CorvelWizard
{
    Q_OBJECT

public:
    explicit NewProjectDialog(QWidget *parent);

    QWidget *projectPage() const { return projects; }
    QWidget *optionsPage() const { return options; }
    SearchBox *searchBox() const { return search; }
    CorvelListView *projectList() const { return list; }
    QLineEdit *nameEdit() const { return name; }
    QLineEdit *locationEdit() const { return location; }

    void showPage(QWidget *page) override;

private:
    QWidget *projects;
    QWidget *options;
    SearchBox *search;
    CorvelListView *list;
    QLineEdit *name;
    QLineEdit *location;
};
