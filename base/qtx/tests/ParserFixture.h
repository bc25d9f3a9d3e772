#pragma once
// A fixture for the argument parsers: errors collected in a text under the program name
// "prog", and a scratch directory as the current directory for indirect files.
#include "base/qtx/ErrorRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

class ParserFixture : public ::testing::Test
{
protected:
    ParserFixture() : stream(&errorText), record("prog", stream)
    {
        ErrorRecord::setCurrent(&record);
        QDir::setCurrent(dir.path());
    }
    ~ParserFixture() override { QDir::setCurrent(QUENMARK_SOURCE_DIR); }

    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    QString errorText;
    QTextStream stream;
    ErrorRecord record;
};
