#include "LoadOperationFrame.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "target/core/CorvelCancelException.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

LoadOperationFrame::LoadOperationFrame(TargetInterface &target, const QString &groupText, const char *successText,
                                       const char *cancelText, const char *failureText)
    : target(target), groupText(groupText), successText(successText), cancelText(cancelText),
      failureText(failureText)
{
}

bool LoadOperationFrame::run(const std::function<bool()> &body)
{
    TargetInterfaceHelperFunctions *helper = target.helper();
    bool ok;
    try {
        target.beginLoad(nullptr);
        helper->beginGroup(groupText, true, true, true);
        ok = body();
        if (ok)
            helper->endGroup(successText);
    } catch (const CorvelCancelException &) {
        closeWithFailure(cancelText);
        throw HException(cancelText);
    } catch (...) {
        closeWithFailure(failureText);
        throw;
    }
    if (!ok) {
        helper->logMessage(failureText, true, true);
        helper->endGroup(failureText);
    }
    // Outside the handlers: a Load End script error reaches the caller as it is.
    target.endLoad();
    return ok;
}

void LoadOperationFrame::closeWithFailure(const char *text)
{
    target.endLoad();
    target.helper()->logMessage(text, true, true);
    target.helper()->endGroup(text);
}

QString LoadOperationFrame::fileNamePart(const char *fileName)
{
    const QString path = QString::fromLocal8Bit(fileName ? fileName : "");
    return path.mid(path.lastIndexOf('/') + 1);
}

void LoadOperationFrame::requireReadable(LoadFileInterface *file, const char *fileName)
{
    if (!file || !file->isLoadable())
        throw HException("Cannot read load file '" + QString::fromLocal8Bit(fileName ? fileName : "").toStdString() +
                         "'");
}
