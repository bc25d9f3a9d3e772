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
    // The recording does not change during playback: nothing records while the state is idle.
    // Every step runs as its key would, so on a document that refuses edits each edit only asks.
    for (const CodeEditMacroRecord &record : recordedCommands()) {
        if (record.id == CodeEditCommand::TypedText || record.id == CodeEditCommand::TypedOverwrite) {
            replayTyping(record.text, record.id == CodeEditCommand::TypedOverwrite);
        } else {
            // Steps without a command of their own (copyLink's) are passed over.
            const QByteArray name = CodeEditCommand::slotName(record.id);
            if (!name.isEmpty())
                QMetaObject::invokeMethod(this, name.constData());
        }
    }
    playing = false;
}
