#pragma once
// The IDE's view of a solution load: every step is a group of the build log, nested as the steps
// nest, and the outermost group carries the progress bar.
#include <project/solution/ProjectLoadProgressInterface.h>

class BuildLog;
class BuildLogItem;

class CorvelProjectLoadProgress : public ProjectLoadProgressInterface
{
public:
    explicit CorvelProjectLoadProgress(BuildLog *log);

    void beginGroup(const QString &text, int kind) override;
    void endGroup() override;
    void message(const QString &text) override;
    void warning(const QString &text) override;
    int depth() override { return openGroups; }
    void setProgress(int value, int total) override;
    void processEvents() override;
    QStringList messages() override { return collectedMessages; }

    BuildLogItem *outermostGroup() const { return topGroupItem; }

private:
    BuildLog *log;
    int openGroups = 0;
    // Not owned; forgotten when the outermost group closes, so a later clear of the log leaves
    // nothing dangling here.
    BuildLogItem *topGroupItem = nullptr;
    QStringList collectedMessages;
};
