#pragma once
// A provider plug-in of the installation, loaded as the IDE loads it, with the helpers the test
// gives it: the IDE's own (which run the real tool) or a scripted stand-in.
#include <sourcecontrol/SourceCodeControlSystemProviderInterface.h>

#include <base/qtx/SharedLibraries.h>

#include <QString>
#include <gtest/gtest.h>

#include <memory>

class ProviderPlugin
{
public:
    explicit ProviderPlugin(const char *name)
    {
        const QByteArray path = QByteArray(QUENMARK_INSTALL_DIR "/bin/") + name + ".so_x64";
        library = QTx::loadLibrary(path.constData());
        if (!library)
            return;
        auto allocate = reinterpret_cast<AllocateSourceCodeControlSystemInterfaceFunction>(
            QTx::resolveSymbol(library, "AllocateSourceCodeControlSystemInterface"));
        release = reinterpret_cast<ReleaseSourceCodeControlSystemInterfaceFunction>(
            QTx::resolveSymbol(library, "ReleaseSourceCodeControlSystemInterface"));
        if (allocate && release)
            provider = allocate();
    }
    ~ProviderPlugin()
    {
        if (release)
            release(provider);
    }
    ProviderPlugin(const ProviderPlugin &) = delete;
    ProviderPlugin &operator=(const ProviderPlugin &) = delete;

    SourceCodeControlSystemProviderInterface *operator->() const { return provider; }
    SourceCodeControlSystemProviderInterface *get() const { return provider; }

private:
    void *library = nullptr;
    ReleaseSourceCodeControlSystemInterfaceFunction release = nullptr;
    SourceCodeControlSystemProviderInterface *provider = nullptr;
};
