// The explorer's command that edits the current element's properties in the properties dialog.
#include "PropertyListDialog.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <ide/mainwindow/CorvelWindow.h>
#include <ide/mainwindow/WindowLookups.h>
#include <ide/projectexplorer/ProjectElementItem.h>
#include <ide/projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>

#include <QDateTime>
#include <QThread>

void ProjectWindow::focusProperties()
{
    QString configuration = QStringLiteral("Common");
    ProjectElementItem *row = currentItem();
    ProjectElement *element = row ? row->element() : nullptr;
    if (row && row->itemKind() == ProjectItem::ConfigurationGroup) {
        configuration = row->text(0);
        for (Q3ListViewItem *above = row; above && !element; above = above->parent())
            if (auto *shown = dynamic_cast<ProjectElementItem *>(above))
                element = shown->element();
    }
    // The row is read first: the rebuild makes every row anew and leaves no configuration node current.
    refreshAll();
    StandardProjectSystem *system = projectSystem();
    if (!element || !system)
        return;
    // Changes are told apart by their time: one made in the same millisecond just before the
    // dialog would count as made in it, so the dialog opens once the clock has moved past it.
    QDateTime opened = QDateTime::currentDateTimeUtc();
    while (system->hasChangesSince(opened)) {
        QThread::msleep(1);
        opened = QDateTime::currentDateTimeUtc();
    }
    // Run modally: the dialog holds the element, which must not go while it is open.
    PropertyListDialog dialog(corvelWindow ? static_cast<QWidget *>(corvelWindow) : this, element, configuration);
    if (dialog.exec() == QDialog::Accepted) {
        projectPropertiesChanged(element);
        return;
    }
    if (!system->hasChangesSince(opened))
        return;
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, this, QString(), QStringLiteral("Confirm forget changes"),
        QStringLiteral("Are you sure you wish to forget changes?"),
        CorvelDialog::Yes | CorvelMessageBox::AnswerWhenFalse,
        CorvelDialog::No | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton, 0,
        environmentSetting(QStringLiteral("Project Explorer/Confirm Reject Property Changes")));
    if (answer != CorvelDialog::Yes)
        return;
    system->revertPropertyChanges(opened);
    projectPropertiesChanged(element);
}
