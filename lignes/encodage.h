#pragma once
// The encodings of text files and the rules that depend on the encoding
// alone, written once for the readers, the writers and the window.
namespace lirand {

// The encoding of a text file; Aucun for a list that was never loaded.
// Utf8SansMarque is UTF-8 text without a byte-order mark, recognised by its
// bytes and written back without one. Windows1252 is the code page of the
// files Windows writes ("ANSI"), which a file without a mark is read in
// unless its bytes are UTF-8.
enum class Encodage { Aucun, Utf8, Utf16LE, Utf16BE, Windows1252, Utf8SansMarque };

// The encoding text recorded as `e` is written in: a list that was never
// loaded is written like a Windows-1252 file.
constexpr Encodage EncodageAEcrire(Encodage e) { return e == Encodage::Aucun ? Encodage::Windows1252 : e; }

// Whether text recorded as `e` is written in Windows-1252.
constexpr bool Ecrit1252(Encodage e) { return EncodageAEcrire(e) == Encodage::Windows1252; }

constexpr bool EstUtf16(Encodage e) { return e == Encodage::Utf16LE || e == Encodage::Utf16BE; }
constexpr bool EstUtf8(Encodage e) { return e == Encodage::Utf8 || e == Encodage::Utf8SansMarque; }

}  // namespace lirand
