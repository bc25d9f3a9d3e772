#pragma once
// A builder that only deletes the files the steps name, whatever the steps say about failures;
// the project explorer's clean runs through it.
#include "Builder.h"

class CleanBuilder : public Builder
{
public:
    void removeFile(const QString &fileName, bool ignoreFailure) override;
};
