#pragma once
// The lines of a source text, read-only and without their terminators. A program without open
// documents always reads the file; one that cannot be opened delivers no lines and no error.
#include "SourceBrowserLineIterator.h"

#include <QFile>
#include <QTextStream>
#include <memory>

class SourceTextReader : public SourceBrowserLineIterator
{
public:
    explicit SourceTextReader(const QString &path);
    ~SourceTextReader() override;

    // False at the end (the text left empty), and the file is closed then.
    bool readLine(QString &text) override;
    int linesRead() const { return m_lines; }

private:
    QFile m_file;
    std::unique_ptr<QTextStream> m_stream;
    int m_lines = 0;
};
