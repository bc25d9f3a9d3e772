/*
 * Reads lines for as long as m_stream exists: a failed open never creates it and the end drops it,
 * so later calls return false.
 */
#include "SourceTextReader.h"

SourceTextReader::SourceTextReader(const QString &path) : m_file(path)
{
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Text))
        m_stream = std::make_unique<QTextStream>(&m_file);
}

SourceTextReader::~SourceTextReader() = default;

bool SourceTextReader::readLine(QString &text)
{
    text.clear();
    if (!m_stream)
        return false;
    if (m_stream->atEnd()) {
        m_stream.reset();
        m_file.close();
        return false;
    }
    text = m_stream->readLine();
    ++m_lines;
    return true;
}
