#pragma once
// The file types of the target window beside its load files: board memory definitions, opened
// in the editor, and the STAPL/JAM scripts that the player runs.
class FileTypeHandler;
class FileTypes;

void addMemoryMapFileType(FileTypes &table, FileTypeHandler *handler);
void addSTAPLFileTypes(FileTypes &table, FileTypeHandler *handler);
