#pragma once
// The user and password a provider logs in with; the host owns the record, one per open solution.
#include <string>

struct SourceControlCredentials
{
    std::string user;
    std::string password;
};
