#pragma once
// The Upload and Compare Target Memory commands of a target window: read a range of the
// connected target into a load file, or read back what a load file occupies and show both.
class HalvaneWindow;

// Writes the range the dialog names to the file in the chosen format; throws HException for a
// read-only file, a bad address or size, and the target's own failures.
void showUploadDialog(HalvaneWindow *window);
// Reads back the memory of the chosen load file and shows file and target side by side; a
// failure while reading or showing ends the command without a message.
void showCompareDialog(HalvaneWindow *window);
