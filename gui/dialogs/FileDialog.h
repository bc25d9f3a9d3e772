#pragma once
// The memory around the standard file chooser: the file-type filters to pick from, the one used
// last and the folder chosen in last; it runs the chooser configured from them and learns from it.
#include <QList>
#include <QObject>
#include <QStringList>

class QFileDialog;

struct FileFilter {
    QString patterns;    // wildcards separated by ";"
    QString description; // may already hold the patterns in parentheses
};

class FileDialog : public QObject
{
    Q_OBJECT
public:
    FileDialog(QObject *parent, const char *name);

    void addFilter(const QString &patterns, const QString &description);
    // The 1-based index of the first filter whose patterns are the text or hold it as one pattern; 0 for none.
    int findFilter(const QString &text) const;
    int setDefaultFilter(const QString &text);
    QString defaultFilter() const;
    int defaultFilterIndex() const { return defaultIndex; }
    void setLastDirectory(const QString &path);
    QString lastDirectory() const { return lastDir; }
    const QList<FileFilter> &filters() const { return filterList; }

    QStringList run(bool mustExist, bool multiple, const QString &directory, const QString &selection,
                    const QString &caption, const QString &acceptLabel);
    QString chooseFile(bool mustExist, const QString &directory, const QString &selection, const QString &caption,
                       const QString &acceptLabel);
    QStringList chooseFiles(bool mustExist, const QString &directory, const QString &selection,
                            const QString &caption, const QString &acceptLabel);

    // What a successful choice teaches: its folder, and the filter the chooser reported or the
    // first file's extension names (a filter for a new extension is made on the spot).
    void learnChoice(const QStringList &files, const QString &selectedFilter);

    // Why a folder cannot be shown (a loop of symbolic links, no right to read it), empty when it can.
    static QString folderProblem(const QString &path);
    // Shows the problem of a path in a message box; false when it has none.
    static bool warnAboutFolder(const QString &path, QWidget *parent);

private:
    QStringList filterStrings() const;
    // The folder itself when it can be shown, else the nearest one above it that can, after saying why.
    static QString usableFolder(const QString &path, QWidget *messageParent);

    QList<FileFilter> filterList;
    int defaultIndex = 2;
    QString lastDir;
};
