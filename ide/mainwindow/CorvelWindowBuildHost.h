#pragma once
// The main window as the running build sees it: the configuration being built, the explorer rows
// to refresh and the status bar's progress; it also holds the thread builders' slots for the engine.
#include <build/builders/CorvelBuildWindow.h>

#include <QObject>
#include <array>

class Bookmark;
class Builder;
class CorvelWindow;

class CorvelWindowBuildHost : public QObject, public CorvelBuildWindow
{
    Q_OBJECT
public:
    explicit CorvelWindowBuildHost(CorvelWindow *window);

    BuildLogItem *groupItemFor(ProjectElement *element, const QString &configuration) override;
    QString buildConfiguration() const override;
    void updateElement(ProjectElement *element) override;
    void setBuildProgress(int done, int total) override;

    std::array<Builder *, 128> builders{};

public slots:
    // Opens the file of a located message at its line: the log's places lead there while the window
    // has no source-location service of its own.
    void openLocation(const Bookmark &mark);

private:
    CorvelWindow *window;
};
