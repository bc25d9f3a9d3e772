#include "QCheckedFile.h"

#include "ApplicationMainWidget.h"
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
            show(QMessageBox::Critical, QStringLiteral("Error"),
                 QStringLiteral("Cannot create directory '") + directory + QStringLiteral("'."), QMessageBox::Ok,
                 QMessageBox::Ok, QMessageBox::Ok);
    }

private:
    static bool hasWindows()
    {
        return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    }

    // The main widget's window, whichever window is active; no window when there is no main widget.
    static QWidget *parent()
    {
        QWidget *main = mainWidget();
        return main ? main->window() : nullptr;
    }

    // The default and the escape button are named, as the button codes of the classic form name them.
    static int show(QMessageBox::Icon icon, const QString &title, const QString &text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                    QMessageBox::StandardButton escapeButton)
    {
        QMessageBox box(icon, title, text, buttons, parent());
        box.setDefaultButton(defaultButton);
        box.setEscapeButton(escapeButton);
        return box.exec();
    }

    // No is the escape button of both questions; a program without windows answers it at once.
    static bool ask(const QString &text, QMessageBox::StandardButton defaultButton)
    {
        if (!hasWindows())
            return false;
        return show(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No,
                    defaultButton, QMessageBox::No) == QMessageBox::Yes;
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
