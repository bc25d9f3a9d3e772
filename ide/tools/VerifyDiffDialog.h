#pragma once
// Two sets of load-file sections (a program file's and the bytes read back from the target, or two
// files') side by side as hexadecimal dump lines, with the differing runs of each row marked and a
// tool bar that steps through the differing rows.
#include <gui/dialogs/CorvelDialog.h>

#include <QStringList>

#include <vector>

class LoadFileSections;
class SimpleTextDiffWidget;
class TextView;

// Per section: a header line with its name in bold escapes when the name differs from the one before
// (the first compared with an empty name), then a line per 16 bytes: the address in upper-case
// hexadecimal padded with zeros to the digits, a colon, and each byte as a blank and two digits.
void hexDumpSections(const LoadFileSections &sections, int addressDigits, QStringList &lines);

class VerifyDiffDialog : public CorvelDialog
{
    Q_OBJECT

public:
    VerifyDiffDialog(const QString &leftTitle, const LoadFileSections &leftSections, const QString &rightTitle,
                     const LoadFileSections &rightSections, int addressDigits, QWidget *parent = nullptr);

    SimpleTextDiffWidget *diffWidget() const { return widget; }
    // The first (0) or second (1) side's view.
    TextView *pane(int side) const;
    // The rows (from 0) that differ, a row missing on one side included.
    const std::vector<int> &differentRows() const;

private:
    void createContents(const QString &leftTitle, const QString &rightTitle);

    SimpleTextDiffWidget *widget = nullptr;
};
