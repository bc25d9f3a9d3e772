#pragma once
// One line of the build log's text page: besides its text the building thread that wrote it, its
// class (other, command line, diagnostic, never hidden), its arrival number and, for a diagnostic,
// the place and severity it points to.
#include <project/diagnostics/Bookmark.h>
#include <gui/textlog/TextLogWidgetLine.h>

// 0 other output, 1 command line, 2 diagnostic (severity from the bookmark), 3 never hidden or counted.
enum DiagnosticLineKind { OtherLine = 0, CommandLine = 1, DiagnosticLine = 2, UnfilteredLine = 3 };

class DiagnosticTextLogLine : public TextLogWidgetLine
{
public:
    // What a diagnostic line's severity makes of it.
    enum Class { NoteClass, WarningClass, ErrorClass, CommandClass, OtherClass, NoClass };

    using TextLogWidgetLine::TextLogWidgetLine;

    const QPixmap *icon() const override;
    QColor markerColor() const override;
    Class lineClass() const;

    int sequenceNumber = -1;
    int buildingThread = -1;
    int kind = OtherLine;
    Bookmark bookmark;
};
