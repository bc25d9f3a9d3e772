#pragma once
// The generated solution the project benchmarks read: 20 projects of 500 files each, Debug and
// Release both inheriting three configurations, with definitions and include directories stored
// under the property names the caller gives.
#include <QFile>
#include <QString>

// SolutionBench multiplies these two for the file count it prints: 20 * 500 = 10000.
const int kProjects = 20;
const int kFilesPerProject = 500;

inline QString writeGeneratedSolution(const QString &directory, const char *defines, const char *includes)
{
    QString text = QStringLiteral("<!DOCTYPE Halvane_Project_File>\n<solution Name=\"Bench\" target=\"8\" version=\"2\">\n"
                                  "  <configuration Name=\"Common\" %D=\"ALL\" c_warnings=\"All\"/>\n"
                                  "  <configuration Name=\"ARM\" %I=\"$(ProjectDir)/inc\"/>\n"
                                  "  <configuration Name=\"Flash\" %D=\"FLASH\"/>\n"
                                  "  <configuration Name=\"Board\" %D=\"BOARD\"/>\n"
                                  "  <configuration Name=\"Debug\" inherited_configurations=\"ARM;Flash;Board\" "
                                  "c_optimization=\"None\"/>\n"
                                  "  <configuration Name=\"Release\" inherited_configurations=\"ARM;Flash;Board\" "
                                  "c_optimization=\"Size\"/>\n");
    for (int p = 0; p < kProjects; ++p) {
        // One arg() call fills every %1, so project 3 gets the name P3, the directory p3 and the
        // definition P3_DEBUG.
        text += QStringLiteral("  <project Name=\"P%1\">\n    <configuration Name=\"Common\" project_directory=\"p%1\" "
                               "project_type=\"Library\"/>\n    <configuration Name=\"Debug\" %D=\"P%1_DEBUG\"/>\n"
                               "    <folder Name=\"Source Files\">\n      <configuration Name=\"Common\" filter=\"c\"/>\n")
                    .arg(p);
        for (int f = 0; f < kFilesPerProject; ++f) {
            text += QStringLiteral("      <file file_name=\"src/file%1.c\"").arg(f);
            // Each tenth file has its own Debug definition, 50 per project and 1000 in all; the
            // others are empty elements that depend on inherited values.
            text += f % 10 == 0 ? QStringLiteral(">\n        <configuration Name=\"Debug\" %D=\"F%1\"/>\n"
                                                 "      </file>\n")
                                      .arg(f)
                                : QStringLiteral("/>\n");
        }
        text += QStringLiteral("    </folder>\n  </project>\n");
    }
    text += QStringLiteral("</solution>\n");
    text.replace(QLatin1String("%D"), QLatin1String(defines)).replace(QLatin1String("%I"), QLatin1String(includes));
    const QString file = directory + QStringLiteral("/bench.duz");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(text.toUtf8());
    // The QFile closes as the function returns, which flushes the text before the caller opens the
    // path.
    return file;
}
