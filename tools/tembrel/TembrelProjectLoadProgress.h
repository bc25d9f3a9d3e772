#pragma once
// The load progress of tembrel: quiet, it shows only the loader's messages and warnings, indented
// by group depth, without the target-template noise.
#include "ProjectLoadProgressInterface.h"

class TembrelProjectLoadProgress : public ProjectLoadProgressInterface
{
public:
    explicit TembrelProjectLoadProgress(bool quiet) : quiet(quiet) {}

    void beginGroup(const QString &text, int kind) override;
    void endGroup() override;
    void message(const QString &text) override { print(text); }
    void warning(const QString &text) override { print(text); }
    int depth() override { return quiet ? 0 : nesting; }
    void setProgress(int, int) override {}
    void processEvents() override {}
    QStringList messages() override { return QStringList(); }

private:
    void print(const QString &text);

    bool quiet;
    int nesting = 0;
};
