#pragma once
// The state every provider keeps alike: the host's helpers object, the tool's executable setting,
// the report of the last failure, the open batch, the last remote listing, and the runner that
// starts the tool and fills the report.
#include "ProviderBatch.h"
#include "ProviderCommandRunner.h"
#include "RemoteListing.h"

#include <string>

class SourceCodeControlSystemProviderInterfaceHelpers;

class ProviderFrame
{
public:
    ProviderFrame(const char *missingExecutableText, ProviderCommandRunner::ErrorOutput rule)
        : runner(lastErrorCommand, lastError, missingExecutableText, rule)
    {
    }

    SourceCodeControlSystemProviderInterfaceHelpers *helpers = nullptr;
    std::string executable;
    std::string lastErrorCommand;
    std::string lastError;
    ProviderBatch batch;
    RemoteListing remoteListing;
    ProviderCommandRunner runner;
};
