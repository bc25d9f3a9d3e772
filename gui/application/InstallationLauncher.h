#pragma once
// The start-up's hand-over to another installed IDE: the solution files among the files to open name
// the target they were made for; when the installation picked for it is not this one, that one is
// started with the same files and this start-up ends. Whether it is asked at all is the launcher switch.
#include <QStringList>

class InstallationLauncher
{
public:
    static InstallationLauncher &instance();

    // The launcher's state is the process-wide launcher switch: one flag, whichever name sets it.
    bool isActive() const;
    void setEnabled(bool on);

    // 0: open the files here; 1: another installation took them, or the user declined to open an
    // unsupported solution; -1: the user cancelled the choice of installation.
    int checkSolutions(const QStringList &files);
    int checkSolution(const QString &file) { return checkSolutions(QStringList{file}); }

private:
    InstallationLauncher() = default;
};
