#pragma once
// Edits the compile definitions, include directories and options of a CMake file's managed
// region, one entry a line.
#include <gui/dialogs/CorvelDialog.h>

#include <QStringList>

class Q3TextEdit;

class CMakeListsDialog : public CorvelDialog
{
    Q_OBJECT

public:
    CMakeListsDialog(QWidget *parent, const QStringList &definitions, const QStringList &includeDirectories,
                     const QStringList &options);

    Q3TextEdit *definitionsEdit;
    Q3TextEdit *includeDirectoriesEdit;
    Q3TextEdit *optionsEdit;
};
