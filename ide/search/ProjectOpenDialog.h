#pragma once
// Opens a file of the solution or of a well-known folder: places on the left, the current place's
// entries on the right filtered by the typed file name, back and forward through the places seen.
// Choosing a directory enters it; choosing a file opens it and closes the dialog.
#include "VirtualLocation.h"
#include "VirtualStore.h"

#include <gui/dialogs/CorvelDialog.h>

class CorvelListView;
class QToolButton;
class QVBoxLayout;
class SearchBox;

class ProjectOpenDialog : public CorvelDialog
{
    Q_OBJECT

public:
    ProjectOpenDialog(QWidget *parent, VirtualLocation::Kind place);

    CorvelListView *listView() const { return list; }
    QWidget *placesPanel() const { return panel; }
    SearchBox *searchBox() const { return search; }
    QToolButton *backButton() const { return back; }
    QToolButton *forwardButton() const { return forward; }
    VirtualStore &placeStore() { return store; }
    // A place's button on the panel.
    void addPlaceButton(const QString &caption, const QIcon &icon, QObject *receiver, const char *slot);
    void addSeparator();

public slots:
    void headerClicked(int section);
    void selectionChanged();
    void forwardToFilesInSolution();
    void forwardToFilesInProject();
    void forwardToMyProjects();
    void refreshVisuals();
    void textChanged(const QString &text);
    void openFile();

private:
    VirtualStore store;
    QString namePart;
    QString extensionPart;
    QToolButton *back = nullptr;
    QToolButton *forward = nullptr;
    QWidget *panel = nullptr;
    QVBoxLayout *panelLayout = nullptr;
    CorvelListView *list = nullptr;
    SearchBox *search = nullptr;
};
