#pragma once
// Text in table xy is Windows-1252 bytes, as the lecturer-level tool writes it.
// The store converts at its boundary only; every byte value maps to one character and back,
// so a value read and written again is byte-identical.

#include <QByteArray>
#include <QString>

namespace text {

QString fromCp1252(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString& text);
// True when every character of `text` has a Windows-1252 byte (nothing would become '?').
bool fitsCp1252(const QString& text);

}  // namespace text
