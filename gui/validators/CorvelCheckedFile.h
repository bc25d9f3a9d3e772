#pragma once
// The file through which editors save: opening for writing asks the checked-file questions, the
// text goes to a temporary file beside the target, and only a complete write replaces the target,
// so a full disk or a crash leaves the old file whole.
#include <QFile>

class CorvelCheckedFile : public QFile
{
public:
    explicit CorvelCheckedFile(const QString &fileName);
    // Commits a save still open, as a QFile would close it.
    ~CorvelCheckedFile() override;

    // Opening for writing asks before replacing an existing file, unless `ask` lets the setting
    // "Project Explorer/Confirm File Replacement Warning" turn the question off.
    virtual bool open(OpenMode mode) override { return open(mode, false); }
    bool open(OpenMode mode, bool ask);
    // Whether a file may be opened so: writing asks before replacing it (left to the setting
    // "Project Explorer/Confirm File Replacement Warning" when `useSetting`) and before creating
    // its missing folder; reading asks nothing.
    static bool checkWrite(const QString &path, OpenMode mode, bool useSetting);
    // Ends a save through commit(); check saveFailed() or call commit() to learn the outcome.
    void close() override;
    // Puts the written file in the target's place; false (the old file untouched, the temporary
    // file removed, errorString saying why) when any write, the flush or the rename failed.
    bool commit();
    // Ends a save without touching the target.
    void discard();

    QString targetName() const { return target; }
    bool saveFailed() const { return failed; }

private:
    bool openTemporary(OpenMode mode);

    QString target;
    // Where the text lands: the file a symbolic link points to, so that a save keeps the link.
    QString destination;
    bool saving = false;
    bool failed = false;
};
