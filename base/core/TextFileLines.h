#pragma once
// Reads a text file as the list of its lines, as the file comparisons take them: UTF-8, split at
// line feeds, every carriage return dropped as a text-mode read drops it, and a last line feed
// followed by one last empty line, so an empty file is one empty line. The file is read in blocks and
// decoded line by line, so it is never held whole beside its lines: on large files the memory
// first touched, not the work, is what reading costs.
#include <QStringList>

class TextFileLines
{
public:
    // False, with no lines, when the file cannot be opened or read. A line equal to a line of
    // `earlier` near the same place (the other side of a comparison, read first) shares its text,
    // so the two versions of a file take little more memory than one; a short line that recurs
    // shares the text of its earlier occurrences.
    static bool read(const QString &path, QStringList &lines, const QStringList &earlier = QStringList());
};
