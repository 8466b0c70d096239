#pragma once
// The Windows-1252 code page: text files the program shares with other
// computers (plan files, rich-text escapes) hold 8-bit characters in it.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character; they read as
// the control characters of the same number, as Windows does.
#include <QByteArray>
#include <QString>

#include <optional>

namespace CodePage1252 {

// The text of 8-bit bytes.
QString decode(const QByteArray &bytes);

// The byte of one character; empty when the code page has no byte for it.
std::optional<char> encodeChar(QChar c);

// The bytes of a text; empty when a character has no byte (then
// *badIndex, when given, is the position of the first such character).
std::optional<QByteArray> encode(const QString &text, qsizetype *badIndex = nullptr);

} // namespace CodePage1252
