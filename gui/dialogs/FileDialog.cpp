/*
 * Wraps Qt's file chooser with a list of filters, a remembered folder and checks that explain why
 * a folder can't be opened. Both public choosers go through run, which finds a usable starting
 * folder, preselects a filter, shows the dialog and then learns folder and filter from the choice
 * for the next call. Filters are numbered from 1 throughout, with 0 for none. The folder checks
 * are shared by the start folder, folders entered while browsing, typed names and the final
 * selection.
 */
#include "FileDialog.h"

#include "CorvelMessageBox.h"

#include <base/core/Path.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The chooser, refusing to hand back a path that cannot be resolved (a loop of symbolic links
// looks like a file to it) and saying why.
class CheckedChooser : public QFileDialog
{
public:
    explicit CheckedChooser(QWidget *parent) : QFileDialog(parent, QString(), QString(), QString()) {}

    void accept() override
    {
        // One unusable path keeps the dialog open, even if the other selected files are fine.
        for (const QString &path : selectedFiles())
            if (FileDialog::warnAboutFolder(path, this))
                return;
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The chooser greys out its accept button for such a name, so Return on it says nothing.
        if (auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->installEventFilter(this);
        QFileDialog::showEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const QString text = static_cast<QLineEdit *>(watched)->text();
            // Text with a quote is left to the chooser, which uses quotes to list several names.
            // Returning true swallows the key, so the chooser doesn't react to it after the
            // warning.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !text.isEmpty() && !text.contains(QLatin1Char('"')) &&
                FileDialog::warnAboutFolder(directory().absoluteFilePath(text), this))
                return true;
        }
        return QFileDialog::eventFilter(watched, event);
    }
};

} // namespace

FileDialog::FileDialog(QObject *parent, const char *name) : QObject(parent)
{
    if (name)
        setObjectName(QLatin1String(name));
    // Takes position 1, ahead of any filter the caller adds.
    addFilter(QStringLiteral("*"), QStringLiteral("All Files (*)"));
}

void FileDialog::addFilter(const QString &patterns, const QString &description)
{
    filterList.append(FileFilter{patterns, description});
}

int FileDialog::findFilter(const QString &text) const
{
    for (int i = 0; i < filterList.size(); ++i) {
        const QString &patterns = filterList.at(i).patterns;
        // Matches the whole pattern text or a single pattern in it: with "*.c;*.h" stored, both
        // "*.c;*.h" and "*.h" find it. The earliest matching filter wins.
        if (patterns == text || patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(text))
            return i + 1;
    }
    return 0;
}

int FileDialog::setDefaultFilter(const QString &text)
{
    const int index = findFilter(text);
    // An unknown filter leaves the previous default alone; the returned 0 tells the caller.
    if (index)
        defaultIndex = index;
    return index;
}

QString FileDialog::defaultFilter() const
{
    return defaultIndex >= 1 && defaultIndex <= filterList.size() ? filterList.at(defaultIndex - 1).patterns
                                                                 : QString();
}

void FileDialog::setLastDirectory(const QString &path)
{
    lastDir = Path::normalised(path);
}

QStringList FileDialog::filterStrings() const
{
    QStringList result;
    for (const FileFilter &filter : filterList) {
        QString text = filter.description;
        // Qt reads the patterns from the parentheses, separated by spaces. "C Files" with
        // "*.c;*.h" becomes "C Files (*.c *.h)"; a description that already has a parenthesis
        // keeps its own list. The order is kept, so entry 0 here is filter 1.
        if (!text.contains(QLatin1Char('(')))
            text += QStringLiteral(" (%1)").arg(filter.patterns);
        result.append(text.replace(QLatin1Char(';'), QLatin1Char(' ')));
    }
    return result;
}

// Returns a message to show, or an empty string if there is nothing to object to. An empty path, a
// missing one and a plain file all pass.
QString FileDialog::folderProblem(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    // stat follows symbolic links, which is how a loop shows up as ELOOP.
    if (::stat(native.constData(), &info) != 0) {
        if (errno == ELOOP)
            return tr("The folder \"%1\" is a loop of symbolic links.").arg(path);
        return QString(); // a folder still to be made is the chooser's business
    }
    if (!S_ISDIR(info.st_mode))
        return QString();
    // Opening the folder tests whether it can really be listed, which its mode bits alone would
    // not settle for the current user.
    DIR *dir = ::opendir(native.constData());
    if (!dir)
        return tr("The folder \"%1\" cannot be read: %2.").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::closedir(dir);
    return QString();
}

bool FileDialog::warnAboutFolder(const QString &path, QWidget *parent)
{
    const QString problem = folderProblem(path);
    if (problem.isEmpty())
        return false;
    CorvelMessageBox box(tr("Open Folder"), QString(), problem, CorvelMessageBox::Warning,
                         CorvelDialog::Ok | CorvelDialog::DefaultButton | CorvelDialog::EscapeButton, 0, 0,
                         nullptr, 0, parent, "file-dialog-folder-message");
    box.exec();
    return true;
}

QString FileDialog::usableFolder(const QString &path, QWidget *messageParent)
{
    // A path without a problem is returned unchanged, even if empty.
    if (!warnAboutFolder(path, messageParent))
        return path;
    // Each step drops one name, so the walk ends at the root at the latest.
    QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // For "/a/b/c" this tries "/a/b", "/a" and then "/". It asks folderProblem directly, so the
    // user sees one message for the original path and none for each parent. Home is the answer
    // when the root fails too or was the path given.
    while (!folder.isEmpty() && folder != QLatin1String("/")) {
        folder = QFileInfo(folder).path();
        if (folderProblem(folder).isEmpty())
            return folder;
    }
    return QDir::homePath();
}

QStringList FileDialog::run(bool mustExist, bool multiple, const QString &directory, const QString &selection,
                            const QString &caption, const QString &acceptLabel)
{
    QWidget *parentWidget = qobject_cast<QWidget *>(parent());
    const QStringList strings = filterStrings();
    CheckedChooser chooser(parentWidget);
    // The checks rely on Qt's own dialog: its name field, its accept call and its child widgets. A
    // native dialog would bypass them.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    // Also serves as the last good folder while the dialog runs; the handler below updates it and
    // returns to it.
    QString start = usableFolder(directory.isEmpty() ? lastDir : directory, parentWidget);
    chooser.setDirectory(start);
    chooser.setNameFilters(strings);
    chooser.setWindowTitle(caption);
    chooser.setLabelText(QFileDialog::Accept, acceptLabel);

    int preselect = 0;
    // A suggested name chooses the filter by its last suffix: "main.cpp" looks for "*.cpp". If no
    // filter has it, the result is 0 and no filter is named below.
    if (!selection.isEmpty())
        preselect = findFilter(QStringLiteral("*.") + QFileInfo(selection).suffix());
    else
        preselect = defaultIndex;
    chooser.selectNameFilter(preselect >= 1 && preselect <= strings.size() ? strings.at(preselect - 1) : QString());

    // Multiple selection takes effect only together with mustExist; otherwise the mode is AnyFile,
    // which stands for a single name.
    chooser.setFileMode(!mustExist ? QFileDialog::AnyFile
                                   : multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!acceptLabel.isEmpty())
        if (auto *ok = chooser.findChild<QPushButton *>(QStringLiteral("OK")))
            ok->setText(acceptLabel);

    // The chooser shows an empty list for a folder it cannot read or resolve; say so and stay put.
    connect(&chooser, &QFileDialog::directoryEntered, &chooser, [&](const QString &entered) {
        // Entering the good folder again needs no check, and this also ends the handler quickly
        // when setDirectory(start) below leads back here.
        if (QDir::cleanPath(entered) == QDir::cleanPath(start))
            return;
        if (warnAboutFolder(entered, &chooser))
            chooser.setDirectory(start);
        else
            start = entered;
    });

    // A cancel returns before learnChoice, so the remembered folder and filter stay as they were.
    if (chooser.exec() != QDialog::Accepted)
        return QStringList();
    QStringList result = chooser.selectedFiles();
    if (!multiple && result.size() > 1)
        result = result.mid(0, 1);
    learnChoice(result, chooser.selectedNameFilter());
    return result;
}

void FileDialog::learnChoice(const QStringList &files, const QString &selectedFilter)
{
    if (!files.isEmpty() && !files.first().isEmpty())
        setLastDirectory(QFileInfo(files.first()).absolutePath());
    // Works because filterStrings builds the same texts that were given to the chooser, in the
    // same order.
    const int selected = filterStrings().indexOf(selectedFilter);
    if (selected >= 0) {
        defaultIndex = selected + 1;
        return;
    }
    // The extension of the file name: a dot in a folder name is none.
    const QString name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    // "/src.d/Makefile" has no dot in its file name, so its extension is empty, no filter is added
    // and the default becomes 0. "/src.d/notes.xyz" yields "xyz"; if "*.xyz" is unknown, a filter
    // "xyz Files" is appended and made the default.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    defaultIndex = findFilter(QStringLiteral("*.") + extension);
    if (defaultIndex == 0 && !extension.isEmpty()) {
        addFilter(QStringLiteral("*.") + extension, extension + QStringLiteral(" Files"));
        // The new filter is last, and with numbering from 1 its number equals the list size.
        defaultIndex = filterList.size();
    }
}

QString FileDialog::chooseFile(bool mustExist, const QString &directory, const QString &selection,
                               const QString &caption, const QString &acceptLabel)
{
    const QStringList files = run(mustExist, false, directory, selection, caption, acceptLabel);
    // A null string tells the caller that the dialog was cancelled.
    return files.isEmpty() ? QString() : files.first();
}

QStringList FileDialog::chooseFiles(bool mustExist, const QString &directory, const QString &selection,
                                    const QString &caption, const QString &acceptLabel)
{
    return run(mustExist, true, directory, selection, caption, acceptLabel);
}
