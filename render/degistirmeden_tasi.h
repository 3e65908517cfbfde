#pragma once

#include <QString>

// Gives the finished file `gecici` the name `hedef` in one step, unless something already has
// that name (a file, a folder, a link, also one that points nowhere): then nothing is changed
// and the result is false. Nothing is ever replaced, also when another program takes the name
// at the same moment. Throws Hata naming `hedef` on any other failure; `gecici` is then left
// where it was.
//
// Linux: renameat2 with RENAME_NOREPLACE, and where the file system refuses that flag, a hard
// link under the new name and the old name removed. Windows: MoveFileExW without
// MOVEFILE_REPLACE_EXISTING. Elsewhere: the hard link.
bool degistirmeden_tasi(const QString& gecici, const QString& hedef);

#ifndef _WIN32
// The hard-link way on its own, for file systems without RENAME_NOREPLACE.
bool baglayarak_tasi(const QString& gecici, const QString& hedef);
#endif
