#pragma once
// One file of a directory in the Subversion provider's status cache, from svn's verbose listing.
#include <string>

struct SVNFileStatus
{
    SVNFileStatus(std::string path, std::string description, std::string workingRevision,
                  std::string lastChangedRevision, std::string lastAuthor, int flags)
        : flags(flags), path(std::move(path)), description(std::move(description)),
          workingRevision(std::move(workingRevision)), lastChangedRevision(std::move(lastChangedRevision)),
          lastAuthor(std::move(lastAuthor))
    {
    }

    int flags;
    // The file's name within its directory, as svn printed it.
    std::string path;
    // The whole status line.
    std::string description;
    std::string workingRevision;
    std::string lastChangedRevision;
    std::string lastAuthor;
};
