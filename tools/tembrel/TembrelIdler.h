#pragma once
// The progress receiver of tembrel's builds: it counts the steps and prints nothing.
#include "Idler.h"

class TembrelIdler : public Idler
{
public:
    void setStepTotal(int total) override { stepTotal = total; }
    void stepDone(ProjectElement *, const QString &) override { ++stepsDone; }

    int stepTotal = 0;
    int stepsDone = 0;
};
