/*
 * Lays out three captioned text boxes and fills each from a string list, one entry to a line.
 * Nothing here reads the text back or splits it again: whoever opens the dialog takes the edited
 * text through the public edit pointers.
 */
#include "CMakeListsDialog.h"
#include "LogoHeader.h"

#include <gui/frames/CorvelFrame.h>
#include <gui/q3/Q3TextEdit.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Caption and box are children of the frame, so Qt deletes them with it and the returned pointer
// is not an owning one.
Q3TextEdit *addListEdit(QWidget *frame, QVBoxLayout *layout, const QString &caption, const QStringList &entries,
                        const char *name)
{
    layout->addWidget(new QLabel(caption, frame), 0);
    layout->addSpacing(3);
    auto *edit = new Q3TextEdit(frame, name);
    edit->setText(entries.join(QLatin1Char('\n')));
    edit->setFrameStyle(QFrame::Box | QFrame::Plain);
    edit->setLineWidth(1);
    // The three boxes have the same stretch of 50 and the captions 0, so extra height is shared
    // equally among the boxes.
    layout->addWidget(edit, 50);
    layout->addSpacing(20);
    return edit;
}
}

CMakeListsDialog::CMakeListsDialog(QWidget *parent, const QStringList &definitions,
                                   const QStringList &includeDirectories, const QStringList &options)
    : CorvelDialog(parent, "CMakeListsDialog", true, "CMake Lists Dialog", QSize(int(600 * 1.618), 600),
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(QStringLiteral("CMakeLists.txt Options"));
    setLogoHeader(this, QStringLiteral("Set Compiler Defines, Includes and Options"));
    QWidget *frame = mainFrame();
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    // With no layout spacing, the gaps are just the 3 and 20 pixels that addListEdit puts in.
    layout->setSpacing(0);
    definitionsEdit = addListEdit(frame, layout, QStringLiteral("Compiler Defines:"), definitions, "definitionsEdit");
    includeDirectoriesEdit = addListEdit(frame, layout, QStringLiteral("Compiler Include Directories:"),
                                         includeDirectories, "includeDirectoriesEdit");
    optionsEdit = addListEdit(frame, layout, QStringLiteral("Compiler Options:"), options, "optionsEdit");
    addButtons(Ok | DefaultButton, Cancel | EscapeButton);
}
