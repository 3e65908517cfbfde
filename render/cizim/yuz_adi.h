#pragma once

#include <QByteArray>

#include <optional>

class QString;

// The TrueType or OpenType face in `yuz` with its family named `aile` in the naming table
// (family, full, PostScript, typographic and WWS family names), or nothing when the data is no
// such face. The new naming table is added at the end of the data and the table directory
// points to it; the outlines and every other table stay as they are. The data may come from
// any file ("arialbd.ttf" in the working folder): every offset is checked before it is read.
std::optional<QByteArray> aile_adiyla(const QByteArray& yuz, const QString& aile);
