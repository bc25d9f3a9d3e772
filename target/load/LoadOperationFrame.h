#pragma once
// The frame every erase, lock, unlock, download and verify runs in: the outermost load, a log
// group titled by the operation, and the success, cancel and failure texts.
#include <QString>
#include <functional>

class LoadFileInterface;
class TargetInterface;

class LoadOperationFrame
{
public:
    LoadOperationFrame(TargetInterface &target, const QString &groupText, const char *successText,
                       const char *cancelText, const char *failureText);

    // The body answers false for a result that is a failure without being an error (a verify
    // mismatch): the group then closes with the failure text and run answers false. A cancel
    // becomes an HException with the cancel text; other exceptions pass on unchanged.
    bool run(const std::function<bool()> &body);

    // The text after the last directory separator.
    static QString fileNamePart(const char *fileName);
    // A file that cannot be read fails the operation asked of it, naming the file.
    static void requireReadable(LoadFileInterface *file, const char *fileName);

private:
    void closeWithFailure(const char *text);

    TargetInterface &target;
    QString groupText;
    const char *successText;
    const char *cancelText;
    const char *failureText;
};
