#pragma once
// A host main window with files of a throw-away folder open in its editors and, on request,
// clangd-14 as the window's language server, as the navigation windows meet them in the IDE.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/tests/ExampleWorkspace.h>
#include <editor/widget/CodeEdit.h>

#include <QSignalSpy>
#include <QTest>

class NavigationWindowTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        window.reset();
        MainWindowTest::TearDown();
    }

    // The file written with the text and opened in an editor of the window.
    CodeEdit *open(const char *name, const QByteArray &text)
    {
        CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, name, text)));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }

    // clangd, initialised and owned by the window as its language server; null (with a failure)
    // when it does not come up.
    LanguageServer::Server *startClangd()
    {
        auto *server = new LanguageServer::ClangdServer(QString::fromLatin1(ExampleWorkspace::clangd),
                                                        {"--log=error", "--background-index=false"});
        server->setInitializeParameters(ExampleWorkspace::initializeParameters());
        server->setParent(window.get());
        window->languageServers.insert(1, server);
        QSignalSpy initialized(server, &LanguageServer::Server::initialized);
        EXPECT_TRUE(server->initialize());
        if (!initialized.wait(60000)) {
            ADD_FAILURE() << "clangd did not initialise";
            return nullptr;
        }
        return server;
    }

    // The editor's document opened in the server as C.
    static void serve(CodeEdit *edit, LanguageServer::Server *server)
    {
        edit->setLanguageServer(server);
        edit->sendDidOpen(1);
    }

    QTemporaryDir dir;
};
