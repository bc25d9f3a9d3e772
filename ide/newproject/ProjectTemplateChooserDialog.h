#pragma once
// Asks which project template a project should use when its own is missing, narrowed as the user
// types, and whether the choice holds for the other projects of the solution too.
#include <gui/dialogs/CorvelDialog.h>

class ChoiceNarrowingWidget;
class ProjectTemplates;
class QCheckBox;

class ProjectTemplateChooserDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // Without a header text the header names the project.
    ProjectTemplateChooserDialog(QWidget *parent, ProjectTemplates *templates, const QString &projectName,
                                 const QString &searchText, const QStringList &filter, const QString &headerText);
    ~ProjectTemplateChooserDialog() override;

    ChoiceNarrowingWidget *narrowingWidget() const { return narrowing; }
    QCheckBox *useForAllCheckBox() const { return useForAll; }
    QString headerText() const { return header; }
    // The name of the list's current row; empty when none.
    QString chosenTemplate() const;

private:
    QStringList names;
    ChoiceNarrowingWidget *narrowing;
    QCheckBox *useForAll;
    QString header;
};
