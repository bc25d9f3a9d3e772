#pragma once
// Two memory images side by side as hexadecimal dump lines, with the lines that differ marked.
#include <gui/dialogs/DiffDialog.h>

class LoadFileSections;

class VerifyDiffDialog : public DiffDialog
{
    Q_OBJECT

public:
    VerifyDiffDialog(const QString &leftTitle, const LoadFileSections &leftSections, const QString &rightTitle,
                     const LoadFileSections &rightSections, int addressDigits, QWidget *parent);

    // Per section: its name in bold terminal escapes when it differs from the one before, then
    // 16 bytes a line after the address padded to the digits, then an empty line.
    static QStringList dumpLines(const LoadFileSections &sections, int addressDigits);
};
