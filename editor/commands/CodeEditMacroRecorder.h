#pragma once
// The keystroke-macro recorder shared by all editors: a recording state and the list of editor
// commands recorded, which playback runs again on the focused editor.
#include <QLinkedList>
#include <QString>

struct CodeEditMacroRecord {
    qint32 id;
    QString text;
    bool operator==(const CodeEditMacroRecord &o) const { return id == o.id && text == o.text; }
};

enum CodeEditRecordingState : unsigned { RecordingIdle = 0, Recording = 1, RecordingPaused = 2 };

unsigned recordingState();
void startRecording();
void pauseRecording();
void resumeRecording();
void stopRecording();
void cancelRecording();
// Appends the command only while recording.
void recordCommand(int id, const QString &text = QString());
const QLinkedList<CodeEditMacroRecord> &recordedCommands();
