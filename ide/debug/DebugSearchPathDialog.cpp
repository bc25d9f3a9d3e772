/*
 * Builds the dialog from the values passed in and hands back the edited ones through its getters.
 * The widgets themselves hold the state: the constructor fills them once, and each getter reads
 * its widget at the time of the call, so nothing is written to the caller's data here.
 */
#include "DebugSearchPathDialog.h"

#include "PathMapEdit.h"

#include <gui/dialogs/QPathListEdit.h>
#include <gui/frames/CorvelFrame.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

DebugSearchPathDialog::DebugSearchPathDialog(const QStringList &globalPath, const QStringList &sessionPath,
                                             const DebugSearchFileMap &pathMap, bool useMatchingRoots,
                                             QWidget *parent, const char *name)
    : CorvelDialog(parent, name, true, "Debug Search Dialog", QSize(630, 480))
{
    setCaption(tr("Debug Search Paths"));
    setHeader(tr("Debug Search Paths"));
    auto *body = new QVBoxLayout(mainFrame());
    body->setContentsMargins(20, 20, 20, 20);
    // Automatic spacing is off because the gaps differ: 20 pixels between the sections but only 1
    // between the map's label and its editor.
    body->setSpacing(0);
    globalEdit = new QPathListEdit(mainFrame());
    globalEdit->setLabel(tr("&Global Search Path:"));
    globalEdit->setPaths(globalPath);
    body->addWidget(globalEdit);
    body->addSpacing(20);
    sessionEdit = new QPathListEdit(mainFrame());
    sessionEdit->setLabel(tr("Project &Session Search Path:"));
    sessionEdit->setPaths(sessionPath);
    body->addWidget(sessionEdit);
    body->addSpacing(20);
    auto *mapLabel = new QLabel(tr("Project Session File &Map:"), mainFrame());
    mapEdit = new PathMapEdit(pathMap, mainFrame(), nullptr);
    mapEdit->setFrameStyle(QFrame::Box | QFrame::Plain);
    mapEdit->setLineWidth(1);
    // The buddy lets the label's Alt+M shortcut move the focus to the editor, so the editor has to
    // exist by now.
    mapLabel->setBuddy(mapEdit);
    body->addWidget(mapLabel);
    body->addSpacing(1);
    body->addWidget(mapEdit);

    addButtons(Ok | DefaultButton | AcceptButton | NoButtonClicked,
               Cancel | EscapeButton | RejectButton | NoButtonClicked, 0, 300);
    auto *options = new QHBoxLayout(optionsFrame(false));
    options->setContentsMargins(8, 8, 8, 8);
    options->setSpacing(8);
    options->addSpacing(8);
    roots = new QCheckBox(tr("Use matching root directories"), optionsFrame(false));
    roots->setChecked(useMatchingRoots);
    options->addWidget(roots);
    options->addStretch(100);
    // Typing starts in the first list when the dialog opens.
    globalEdit->setFocus();
}

// The result is a reference, so copy the map before the dialog and its child editor are destroyed.
const DebugSearchFileMap &DebugSearchPathDialog::pathMap() const
{
    return mapEdit->pathMap();
}

QStringList DebugSearchPathDialog::globalSearchPath() const
{
    return globalEdit->paths();
}

QStringList DebugSearchPathDialog::sessionSearchPath() const
{
    return sessionEdit->paths();
}

bool DebugSearchPathDialog::useMatchingRootDirectories() const
{
    return roots->isChecked();
}
