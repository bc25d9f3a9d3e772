// Keyboard macro playback: each recorded step runs again as the command it stands for, through
// the editor's virtual slots, as its own undo step.
#include <commands/CodeEditCommandIds.h>
#include <commands/CodeEditMacroRecorder.h>
#include <widget/CodeEdit.h>

void CodeEdit::playRecording()
{
    // A macro is never played into itself, nor into a playback under way.
    if (recordingState() != RecordingIdle || playing)
        return;
    playing = true;
    playbackRefused = false;
    // The recording does not change during playback: nothing records while the state is idle.
    for (const CodeEditMacroRecord &record : recordedCommands()) {
        if (record.id == CodeEditCommand::TypedText || record.id == CodeEditCommand::TypedOverwrite) {
            replayTyping(record.text, record.id == CodeEditCommand::TypedOverwrite);
        } else {
            // Steps without a command of their own (copyLink's) are passed over.
            const QByteArray name = CodeEditCommand::slotName(record.id);
            if (!name.isEmpty())
                QMetaObject::invokeMethod(this, name.constData());
        }
        // The rest of a macro that edits would only ask again, or edit around a step that did not happen.
        if (playbackRefused) {
            emit error(QStringLiteral("Keyboard macro stopped: the document cannot be edited"));
            break;
        }
    }
    playing = false;
}

bool CodeEdit::checkEditable()
{
    const bool editable = CodeEditEditing::checkEditable();
    if (!editable && playing)
        playbackRefused = true;
    return editable;
}
