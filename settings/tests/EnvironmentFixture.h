#pragma once
// Environment settings over two fresh user directories, with the shipped descriptions as the
// string table, so that every built-in key has its page, texts and default.
#include "LogCapture.h"
#include "TestFiles.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>
#include <settings/tests/StringTableProvider.h>
#include <settings/PropertyClass.h>

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

inline QString descriptionFile()
{
    return QStringLiteral(QUENMARK_SOURCE_DIR "/settings/data/environment.xml");
}

// The description items as the message scheme that includes them leaves them.
inline void loadDescriptions(GUIStringTable &table)
{
    QFile file(descriptionFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    table.addSchemeItems(document.documentElement(), nullptr);
}


inline bool passesXmllint(const QString &path)
{
    return QProcess::execute("xmllint", {"--noout", path}) == 0;
}

class EnvironmentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadDescriptions(table);
        StringProvider::setGlobal(&table);
    }
    void TearDown() override
    {
        settings.reset();
        StringProvider::setGlobal(nullptr);
    }

    EnvironmentSettings &open(bool timer = false)
    {
        settings.reset();
        settings.reset(new EnvironmentSettings(timer, root.path(), release.path(), {"Default~~Common", "UTF-8~~Common"}));
        return *settings;
    }
    QString releaseFile() const { return release.filePath("settings.xml"); }
    QString rootFile() const { return root.filePath("settings.xml"); }
    EnvironmentPropertyValue *value(const char *key) const { return settings->builtinValue(QString::fromUtf8(key)); }

    QuietLog quiet;
    StringTableProvider table;
    QTemporaryDir root, release;
    std::unique_ptr<EnvironmentSettings> settings;
};
