#pragma once
// The contract between the IDE and a source-control provider plug-in. The order of the virtual
// operations is part of it; texts cross as NUL-terminated 8-bit strings that the provider owns.
#include "SourceCodeControlSystemProviderInterfaceHelpers.h"
#include "SourceControlCredentials.h"
#include "SourceControlFileStatus.h"

#include <list>

class SourceCodeControlSystemProviderInterface
{
public:
    virtual void init(SourceCodeControlSystemProviderInterfaceHelpers *helpers) = 0;
    virtual bool probeRepository(const char *directory) = 0;
    virtual bool setOption(const char *name, const char *value) = 0;
    virtual bool getCredentials(SourceControlCredentials *credentials) = 0;
    virtual bool login(SourceControlCredentials *credentials) = 0;
    virtual bool logout() = 0;
    virtual bool locksSupported() = 0;
    virtual bool refresh() = 0;
    virtual const char *remoteFileName(const char *localPath) = 0;
    virtual bool status(const char *remoteName, SourceControlFileStatus *status) = 0;
    virtual bool addFile(const char *remoteName) = 0;
    virtual bool saved(const char *remoteName) = 0;
    virtual bool update(const char *remoteName) = 0;
    virtual bool getTo(const char *remoteName, const char *revision, const char *destination) = 0;
    virtual bool revert(const char *remoteName) = 0;
    virtual bool lock(const char *remoteName, const char *comment) = 0;
    virtual bool unlock(const char *remoteName) = 0;
    virtual bool resolved(const char *remoteName) = 0;
    virtual bool commit(const char *remoteName, const char *comment) = 0;
    virtual bool merged(const char *first, const char *second) = 0;
    virtual bool remove(const char *remoteName) = 0;
    virtual const char *getRepository(const char *remoteName) = 0;
    virtual const char *getRelativeDisplacement(const char *remoteName) = 0;
    virtual bool refreshDirectoriesList(const char *directory) = 0;
    virtual bool iterateRemoteDirectory(const char *directory, bool directories, unsigned *count) = 0;
    virtual const char *getRemoteDirectoryEntry() = 0;
    virtual bool createDirectory(const char *parent, const char *name) = 0;
    virtual const char *getLastErrorCommand() = 0;
    virtual const char *getLastError() = 0;
    // A provider without batching does nothing in preMulti and answers true from postMulti.
    virtual void preMulti() = 0;
    virtual bool postMulti() = 0;
    // A provider may keep these defaults; the host then offers no branches or extra commands for it.
    virtual void getExtras(std::list<const char *> &names);
    virtual bool executeExtra(const char *name);
    virtual const char *getBranches(std::list<const char *> &names);
    virtual bool createBranch(const char *name);
    virtual bool deleteBranch(const char *name);
    virtual bool switchToBranch(const char *name);
    virtual ~SourceCodeControlSystemProviderInterface();
};

// The two functions every provider plug-in exports with C linkage: the factory, and the release of
// what it made (nothing for null).
extern "C" {
typedef SourceCodeControlSystemProviderInterface *(*AllocateSourceCodeControlSystemInterfaceFunction)();
typedef void (*ReleaseSourceCodeControlSystemInterfaceFunction)(SourceCodeControlSystemProviderInterface *);
}
