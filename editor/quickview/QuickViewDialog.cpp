/*
 * Builds a dialog titled with the file's bare name around an editor that is loaded first and then
 * locked.
 */
#include "QuickViewDialog.h"
#include "QuickCodeEdit.h"

#include <base/core/Path.h>
#include <gui/frames/CorvelFrame.h>

#include <QBoxLayout>
#include <QFileInfo>

QuickViewDialog::QuickViewDialog(QWidget *parent, const Path &path)
    : CorvelDialog(parent, "Quick View Dialog", false, nullptr, QSize(400, 300))
{
    setCaption(QFileInfo(path.toString()).fileName());
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    edit = new QuickCodeEdit(mainFrame(), this);
    layout->addWidget(edit, 100);
    edit->load(path);
    edit->setReadOnly(Edit::LockedReadOnly, true);
    edit->setFocus();
    // Focus given to the dialog goes on to the editor, whose key handler closes it on Space.
    setFocusProxy(edit);
    addButtons(Close | DefaultButton | EscapeButton);
}
