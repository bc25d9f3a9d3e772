#pragma once
// Runs a provider's tool through the host's helpers and keeps the report of its last failure in the
// provider's own texts. The providers differ in whether error output alone fails a command and
// whether it joins the output of a successful one.
#include "ProviderCommand.h"

#include <string>
#include <vector>

class SourceCodeControlSystemProviderInterfaceHelpers;

class ProviderCommandRunner
{
public:
    enum ErrorOutput {
        // Warnings stand ahead of the output of a successful command.
        ErrorOutputLeadsOutput,
        // Any line on standard error fails the command.
        ErrorOutputFails,
    };

    ProviderCommandRunner(std::string &lastErrorCommand, std::string &lastError, const char *missingExecutableText,
                          ErrorOutput rule);
    ProviderCommandRunner(const ProviderCommandRunner &) = delete;
    ProviderCommandRunner &operator=(const ProviderCommandRunner &) = delete;

    // True when the command succeeded; output (when given) then holds its lines and is left
    // untouched otherwise.
    bool run(SourceCodeControlSystemProviderInterfaceHelpers *helpers, const std::string &executable,
             const ProviderCommand &command, const std::string &directory, std::vector<std::string> *output);

    // The lines joined with a line feed between them, none before the first non-empty text.
    static std::string joinLines(const std::vector<std::string> &lines);

private:
    std::string &lastErrorCommand;
    std::string &lastError;
    const char *missingExecutableText;
    ErrorOutput rule;
};
