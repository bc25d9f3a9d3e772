#include "QCheckedFile.h"

#include "DirectoryCreation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace QTx {

namespace {

class MessageBoxPrompt : public CheckedFilePrompt
{
public:
    bool confirmReplace(const QString &name) override
    {
        return ask(QStringLiteral("The file '") + name + QStringLiteral("' already exists.\n\nDo you want to replace it?"),
                   QMessageBox::No);
    }

    bool confirmCreateDirectory(const QString &directory) override
    {
        return ask(QStringLiteral("The directory '") + directory + QStringLiteral("' does not exist.\n\nDo you want to create it?"),
                   QMessageBox::Yes);
    }

    void reportDirectoryNotCreated(const QString &directory) override
    {
        if (hasWindows())
            QMessageBox::critical(parent(), QStringLiteral("Error"),
                                  QStringLiteral("Cannot create directory '") + directory + QStringLiteral("'."),
                                  QMessageBox::Ok, QMessageBox::Ok);
    }

private:
    static bool hasWindows()
    {
        return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    }

    static QWidget *parent()
    {
        QWidget *active = QApplication::activeWindow();
        return active ? active->window() : nullptr;
    }

    // No is the escape button of both questions; a program without windows answers it at once.
    static bool ask(const QString &text, QMessageBox::StandardButton defaultButton)
    {
        if (!hasWindows())
            return false;
        return QMessageBox::warning(parent(), QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No,
                                    defaultButton) == QMessageBox::Yes;
    }
};

CheckedFilePrompt *installedPrompt = nullptr;

CheckedFilePrompt &prompt()
{
    static MessageBoxPrompt standard;
    return installedPrompt ? *installedPrompt : standard;
}

}

CheckedFilePrompt::~CheckedFilePrompt() = default;

QCheckedFile::QCheckedFile(const QString &name) : QFile(name) {}

void QCheckedFile::setPrompt(CheckedFilePrompt *newPrompt)
{
    installedPrompt = newPrompt;
}

bool QCheckedFile::open(OpenMode mode)
{
    if ((mode & QIODevice::WriteOnly) && !mayWrite(fileName()))
        return false;
    return QFile::open(mode);
}

bool QCheckedFile::mayWrite(const QString &name, bool askReplace)
{
    return mayWrite(name, askReplace, prompt());
}

bool QCheckedFile::mayWrite(const QString &name, bool askReplace, CheckedFilePrompt &asker)
{
    CheckedFilePrompt &questions = installedPrompt ? *installedPrompt : asker;
    if (askReplace && QFileInfo::exists(name) && !questions.confirmReplace(name))
        return false;
    const QDir directory(QFileInfo(name).path());
    if (!directory.exists()) {
        if (!questions.confirmCreateDirectory(directory.path()))
            return false;
        if (!makePath(directory)) {
            questions.reportDirectoryNotCreated(directory.path());
            return false;
        }
    }
    return true;
}

}
