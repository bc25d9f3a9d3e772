#pragma once
// One command line for a provider's tool: the words after the executable, and what the tool gets
// besides them without their being shown or reported.
#include <string>
#include <vector>

struct ProviderCommand
{
    // Between the executable and the arguments, left out of the failure report (authentication,
    // output settings).
    std::vector<std::string> leadingOptions;
    // The report of a failure names the first and the last of these.
    std::vector<std::string> arguments;
    // "NAME=value" settings for the child only.
    std::vector<std::string> environment;
    // Fed to the tool's standard input when set.
    bool hasInput = false;
    std::string input;
};
