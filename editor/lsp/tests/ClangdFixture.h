#pragma once
// A copy of the example solution's sources with a compilation database, and clangd started on it
// with the legend indices attached, as the main window does.
#include "FakeLanguageServer.h"

#include <editor/commands/CodeEditEditing.h>
#include <editor/lsp/InitializeParameters.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/lsp/LanguageServerDocument.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/lsp/SemanticTokenLegend.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

// An editor without its window, with its language-server document.
struct HeadlessEditor {
    explicit HeadlessEditor(const QString &text) : document(editing)
    {
        editing.buffer.setLines(text.split('\n'));
    }
    CodeEditEditing editing;
    LanguageServerDocument document;
};

class ClangdFixture
{
public:
    static constexpr const char *clangd = "/usr/bin/clangd-14";

    ClangdFixture()
    {
        const QString example = QStringLiteral(QUENMARK_SOURCE_DIR "/examples/hello");
        const QStringList sources = {"app/main.c", "app/counter.cpp", "format/format.c", "format/format.h"};
        for (const QString &source : sources) {
            QDir().mkpath(QFileInfo(path(source)).path());
            QFile::copy(example + '/' + source, path(source));
        }
        // The compile commands of the example's host build of its sources.
        QFile database(path("compile_commands.json"));
        database.open(QIODevice::WriteOnly);
        QTextStream out(&database);
        out << "[";
        bool first = true;
        for (const QString &source : sources) {
            if (source.endsWith(".h"))
                continue;
            const bool cpp = source.endsWith(".cpp");
            out << (first ? "" : ",") << "{\"directory\":\"" << dir.path() << "\",\"file\":\"" << path(source)
                << "\",\"arguments\":[\"" << (cpp ? "/usr/bin/clang++" : "/usr/bin/clang") << "\",\"-I"
                << path("format") << "\",\"-c\",\"" << path(source) << "\"]}";
            first = false;
        }
        out << "]";
    }

    QString path(const QString &relative) const { return dir.filePath(relative); }
    QString uri(const QString &relative) const { return LanguageServer::fileNameToUri(Path(path(relative))); }
    QString read(const QString &relative) const
    {
        QFile file(path(relative));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // Started and initialised; null (with a failure) when clangd does not come up.
    LanguageServer::ClangdServer *start()
    {
        server = std::make_unique<LanguageServer::ClangdServer>(
            QString::fromLatin1(clangd),
            QStringList{"--compile-commands-dir=" + dir.path(), "--log=error", "--pch-storage=memory"});
        LanguageServer::InitializeParameters parameters;
        parameters.productName = QStringLiteral("halvane");
        parameters.version = QStringLiteral("1.0");
        parameters.processId = QCoreApplication::applicationPid();
        server->setInitializeParameters(parameters.toJson());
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

    QTemporaryDir dir;
    std::unique_ptr<LanguageServer::ClangdServer> server;
};
