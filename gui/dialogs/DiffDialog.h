#pragma once
// "File Difference": two line lists compared and shown side by side under their titles, for example
// an editor's copy of a file against the file, or a local file against its source-control copy.
#include "CorvelDialog.h"

#include <QStringList>

class DiffDisplayWidget;

class DiffDialog : public CorvelDialog
{
    Q_OBJECT

public:
    // An empty heading leaves the dialog without a heading area.
    DiffDialog(QWidget *parent, const QString &leftTitle, const QString &rightTitle, const QStringList &leftLines,
               const QStringList &rightLines, const QString &heading);

    DiffDisplayWidget *display() const { return displayWidget; }

private:
    DiffDisplayWidget *displayWidget;
};
