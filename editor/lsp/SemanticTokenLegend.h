#pragma once
// The legend indices of the token classes the editor colours, read from a server's legend each
// time it is initialised; the main window keeps it as the server's user data.
#include "LanguageServer.h"

#include <vector>

namespace CorvelLanguageServer {

class UserData : public LanguageServer::UserData
{
public:
    void update(const LanguageServer::Server &server);

    int classIndex = -1;
    int comment = -1;
    int enumMember = -1;
    int enumIndex = -1;
    std::vector<int> functionIndices;
    int macro = -1;
    int method = -1;
    int parameter = -1;
    int property = -1;
    std::vector<int> typeIndices;
    std::vector<int> variableIndices;
    unsigned definitionMask = 0;
    unsigned constructorOrDestructorMask = 0;
};

} // namespace CorvelLanguageServer
