/*
 * Gives every build-progress operation an empty body, so subclasses override only what they need.
 */
#include "Idler.h"

Idler::~Idler() = default;

void Idler::setStepTotal(int) {}

void Idler::beginProject(ProjectElement *, const QString &, const QString &, int) {}

void Idler::stepDone(ProjectElement *, const QString &) {}

void Idler::endProject(ProjectElement *, const QString &) {}
