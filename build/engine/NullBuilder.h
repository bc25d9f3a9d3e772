#pragma once
// A builder that discards every step; only writing a file's lines does what it says. It answers
// the up-to-date question and makes the dry run before a pre-build command.
#include "Builder.h"

class NullBuilder : public Builder
{
};
