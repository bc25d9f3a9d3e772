/*
 * Keeps one recording state and one command list for the whole process, and appends commands only
 * in the Recording state, so a pause leaves a gap in the macro.
 */
#include "CodeEditMacroRecorder.h"

namespace {
unsigned state = RecordingIdle;
QLinkedList<CodeEditMacroRecord> &records()
{
    static QLinkedList<CodeEditMacroRecord> list;
    return list;
}
} // namespace

unsigned recordingState()
{
    return state;
}

void startRecording()
{
    if (state != RecordingIdle)
        return;
    state = Recording;
    records().clear();
}

void pauseRecording()
{
    if (state == Recording)
        state = RecordingPaused;
}

void resumeRecording()
{
    if (state == RecordingPaused)
        state = Recording;
}

void stopRecording()
{
    // The list stays readable for playback; the next start or a cancel empties it.
    state = RecordingIdle;
}

void cancelRecording()
{
    state = RecordingIdle;
    records().clear();
}

void recordCommand(int id, const QString &text)
{
    if (state == Recording)
        records().append({id, text});
}

const QLinkedList<CodeEditMacroRecord> &recordedCommands()
{
    return records();
}
