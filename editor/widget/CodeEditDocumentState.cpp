// What the editor tells the main window and scripts about its document, which commands are
// enabled, and the small state slots: line endings, tab and font size.
#include "CodeEdit.h"
#include "EditorSettingValue.h"

#include <documents/CodeEditDocument.h>
#include <icons/CodeEditPixmaps.h>

#include <base/core/FileNameClasses.h>

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QFileInfo>

#include <sys/stat.h>

// Answers questions about one editor's document and applies small settings to it. The program-wide
// switches are static members that one method refreshes from the settings, while the other methods
// act on a single editor, often by passing the value on to its document. Whether a command is
// enabled follows from its numeric id and the editor's current undo, file and edit state. Display
// changes end in a repaint request, and those that alter how text is laid out first drop what the
// lines have cached.
int CodeEditProgramWide::cutAction = 1;
int CodeEditProgramWide::copyAction = 1;
int CodeEditProgramWide::undoMode = 1;
bool CodeEditProgramWide::dragDropEditing = false;

void CodeEditProgramWide::readProgramSwitches()
{
    cutAction = editorIntSetting("Text Editor/Cut Action", 1);
    copyAction = editorIntSetting("Text Editor/Copy Action", 1);
    undoMode = editorIntSetting("Text Editor/Undo Mode", 1);
    const bool dragDrop = editorIntSetting("Text Editor/Drag Drop Editing", 0) != 0;
    // Drag and drop is the one switch here whose change repaints the open editors, and an
    // unchanged value skips that work.
    if (dragDrop != dragDropEditing) {
        dragDropEditing = dragDrop;
        for (CodeEdit *edit : allEditors)
            edit->requestRepaint();
    }
}

bool CodeEdit::isSaved() const
{
    if (!document->isNamed())
        return false;
    // Asked afresh each time: the file may have gone since the last look.
    return QFileInfo(document->fileName()).exists();
}

// Groups the ids by what they need: a fixed no, an undo or redo step, a file on disk, or an
// editable document. An id that is not listed reaches the last line and counts as enabled, so 16
// depends on canEdit() while 17 is true.
bool CodeEdit::isActionEnabled(int id) const
{
    switch (id) {
    case 1:
    case 29:
    case 30:
    case 127:
    case 128:
    case 129:
    case 130:
        return false;
    case 42:
    case 44:
        return canUndo();
    case 43:
    case 45:
        return canRedo();
    case 131:
        return isSaved();
    case 132:
        return canCheckSyntax();
    case 133:
        return canTidyDocument();
    default:
        break;
    }
    const bool editing = (id >= 7 && id <= 16) || id == 31 || id == 46 || id == 47 || id == 71 || id == 72 ||
                         id == 74 || id == 75 || id == 77 || id == 78 || (id >= 90 && id <= 102) || id == 112 ||
                         id == 115 || id == 116 || id == 118 || id == 119 || id == 120 || id == 124 || id == 125;
    return editing ? canEdit() : true;
}

void CodeEdit::toggleReadOnly()
{
    if (!isSaved())
        return;
    const QByteArray name = QFile::encodeName(document->fileName());
    struct stat status;
    if (::stat(name.constData(), &status) == 0) {
        // The owner's write bit alone decides the direction. Mode 0664 becomes 0444, and 0444
        // becomes 0644, so toggling twice does not bring back the group's write access. The mask
        // in chmod() strips the file type bits that st_mode also carries.
        const mode_t mode = (status.st_mode & S_IWUSR) ? status.st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)
                                                        : status.st_mode | S_IWUSR;
        // A refused change leaves the state to follow the file's real permissions below.
        (void)::chmod(name.constData(), mode & 07777);
    }
    refreshReadOnlyState();
    emit finished();
}

int CodeEdit::lineEndingMode() const
{
    return document->lineEndings();
}

void CodeEdit::setLineEndingCR()
{
    document->setLineEndings(CodeEditDocument::Cr);
}

void CodeEdit::setLineEndingLF()
{
    document->setLineEndings(CodeEditDocument::Lf);
}

void CodeEdit::setLineEndingCRLF()
{
    document->setLineEndings(CodeEditDocument::CrLf);
}

void CodeEdit::setTabSize(int size)
{
    // Zero and negative sizes become 1, so the stored size is at least 1.
    columns.tabSize = size > 0 ? size : 1;
    // isMonospacedLine() caches its answer under WidthValid from the tab-expanded text; a stale
    // flag would place carets and clicks by the old layout.
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::WidthValid);
    requestRepaint();
}

// The two step commands stop at 2 and 16, but setTabSize() itself takes larger values. A size of
// 20 set elsewhere therefore stays at 20 on increase and becomes 19 on decrease.
void CodeEdit::decreaseTabSize()
{
    if (tabSize() > 2)
        setTabSize(tabSize() - 1);
}

void CodeEdit::increaseTabSize()
{
    if (tabSize() < 16)
        setTabSize(tabSize() + 1);
}

void CodeEdit::setFontSize(int points)
{
    QFont font = editorFont;
    font.setPointSize(points);
    setEditorFont(font);
}

void CodeEdit::releasePixmaps()
{
    // A height no set has: the shared set (unless this editor draws its own) and its own go.
    CodeEditPixmaps::fontChanged(-1, fontSetExplicitly, ownPixmaps);
}

void CodeEdit::viewWhitespace()
{
    showWhitespace = !showWhitespace;
    EnvironmentSettings *environment = EnvironmentSettings::current();
    // Without an environment or a matching property the switch still changes this editor and is
    // simply not written back.
    if (EnvironmentPropertyValue *value =
            environment ? environment->builtinValue(QStringLiteral("Text Editor/View Whitespace")) : nullptr)
        value->setValue(showWhitespace ? QStringLiteral("Yes") : QStringLiteral("No"));
    for (CodeEditLine *line = lines.firstLine(); line; line = lines.nextLine())
        line->flags &= ~quint32(CodeEditLine::WidthValid);
    requestRepaint();
}

void CodeEdit::setLineNumberingMode(int mode)
{
    static const char *const names[] = {"Off", "Current Line", "All Lines", "Every 5 Lines", "Every 10 Lines"};
    lineNumberMode = mode;
    EnvironmentSettings *environment = EnvironmentSettings::current();
    EnvironmentPropertyValue *value =
        environment ? environment->builtinValue(QStringLiteral("Text Editor/Line Number Mode")) : nullptr;
    // The mode is already in force at this point, named or not. Modes 0 to 4 are also stored, so
    // mode 3 writes "Every 5 Lines", while another value leaves the stored property as it was.
    if (value && mode >= 0 && mode < int(sizeof names / sizeof names[0]))
        value->setValue(QString::fromLatin1(names[mode]));
    requestRepaint();
}

void CodeEdit::setTextCodecByIndex(int index)
{
    // The plain name, as the writer and the session record take it.
    const QStringList names = textEncodingNames(false, false);
    // An index outside the list, such as -1, keeps the current encoding.
    if (index >= 0 && index < names.size())
        document->setEncodingName(names.at(index));
}
