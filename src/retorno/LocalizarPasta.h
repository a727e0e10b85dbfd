#pragma once
// The search for the folder that holds a bank's return files.
#include <QString>
#include <functional>

// Depth-first from `inicio`, the first folder that directly holds a file whose upper-cased name
// contains the upper-cased `parte` and whose extension equals `extensao` (case-insensitive, a
// leading "." optional). Entries whose upper-cased name occurs in the upper-cased `excluido`
// (nothing when it is empty) and "$RECYCLE.BIN" are passed over. Subfolders are entered only
// with `recursivo`; symbolic links to folders are never entered (no circles), and a folder that
// cannot be read simply has no entries. Returns the folder as the search composed it (`inicio`
// as passed, or parent + "/" + name), or an empty text. `processarEventos` runs between entries.
QString LocalizarPasta(const QString &parte, const QString &extensao, const QString &inicio,
                       const QString &excluido, bool recursivo,
                       const std::function<void()> &processarEventos = {});
