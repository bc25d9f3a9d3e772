#pragma once
// clangd started on a copy of the example solution with the legend indices attached, as the main
// window does.
#include "ExampleWorkspace.h"
#include "FakeLanguageServer.h"
#include "HeadlessEditor.h"

#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/SemanticTokenLegend.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

class ClangdFixture : public ExampleWorkspace
{
public:
    // Started and initialised; null (with a failure) when clangd does not come up.
    LanguageServer::ClangdServer *start()
    {
        server = std::make_unique<LanguageServer::ClangdServer>(QString::fromLatin1(clangd), serverArguments());
        server->setInitializeParameters(initializeParameters());
        LanguageServer::ClangdServer *s = server.get();
        QObject::connect(s, &LanguageServer::Server::initialized, [s] {
            auto *legend = dynamic_cast<CorvelLanguageServer::UserData *>(s->userData());
            if (!legend)
                s->setUserData(legend = new CorvelLanguageServer::UserData);
            legend->update(*s);
        });
        QSignalSpy initialized(s, &LanguageServer::Server::initialized);
        EXPECT_TRUE(server->initialize());
        if (!waitUntil([&] { return initialized.count() == 1; }, 60000)) {
            ADD_FAILURE() << "clangd did not initialise";
            return nullptr;
        }
        return s;
    }

    // An editor holding a source of the copy, open in the server once it has parsed the source
    // (before that, the server offers only the words of the text as suggestions).
    std::unique_ptr<HeadlessEditor> open(const QString &relative, int kind = 1)
    {
        auto editor = std::make_unique<HeadlessEditor>(read(relative));
        LanguageServerDocument &document = editor->document;
        document.openInLanguageServer(server.get(), kind, Path(path(relative)));
        document.sendLanguageServerSemanticTokenRequest();
        EXPECT_TRUE(waitUntil([&] { return !document.semanticTokenBuffer.resultId.isEmpty(); }, 60000));
        return editor;
    }

    std::unique_ptr<LanguageServer::ClangdServer> server;
};
