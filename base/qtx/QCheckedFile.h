#pragma once
// A QFile for files saved from a window: opening for writing first asks before replacing an
// existing file and offers to create a missing directory.
#include <QFile>

namespace QTx {

// The questions a checked file asks. The standard one shows message boxes, and in a program
// without windows refuses the write without asking.
class CheckedFilePrompt
{
public:
    virtual ~CheckedFilePrompt();
    virtual bool confirmReplace(const QString &name) = 0;
    virtual bool confirmCreateDirectory(const QString &directory) = 0;
    virtual void reportDirectoryNotCreated(const QString &directory) = 0;
};

class QCheckedFile : public QFile
{
public:
    explicit QCheckedFile(const QString &name);
    bool open(OpenMode mode) override;

    // The questions asked before a file of that name is written: false when the user declines
    // or a missing directory cannot be made.
    // Without askReplace an existing file is replaced without the question.
    static bool mayWrite(const QString &name, bool askReplace = true);
    // The same questions put by the given prompt, unless one was put in place for every file.
    static bool mayWrite(const QString &name, bool askReplace, CheckedFilePrompt &prompt);

    // Puts another prompt in place for every checked file; null brings back the standard one.
    static void setPrompt(CheckedFilePrompt *prompt);
};

}
