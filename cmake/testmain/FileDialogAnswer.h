#pragma once
// Answering Qt's own file dialog from a window test with a file name, as a user types it.
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

// Puts the name (absolute or relative to the dialog's folder) into the dialog's name box.
// selectFile() leaves that box alone once it has the focus, so with it the answer would depend on
// whether the dialog's activation was handled before the test's timer looked at it.
inline void enterFileName(QFileDialog *chooser, const QString &name)
{
    auto *edit = chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}
