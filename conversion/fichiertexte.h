#pragma once
// Reading a line list from a text file and writing it back.
//
// Reading: the byte-order mark names the encoding (EF BB BF UTF-8, FF FE
// UTF-16 LE, FE FF UTF-16 BE, tested in that order); without one the file,
// checked whole, is UTF-8 without a mark when its bytes above 0x7F are
// UTF-8 (and there is one), Windows-1252 otherwise. Lines end at CR, LF or CR LF (LF CR is two breaks); no empty
// last line is added after a final break.
//
// Writing: the recorded encoding's mark (none for Windows-1252 and UTF-8
// without a mark), then every line followed by CR LF.
// The file is written beside the target and replaces it only once complete.
//
// A list that keeps its lines as one UTF-8 text (ListeLignes::EnUtf8, the
// window's panes) is loaded and saved from those bytes, with the same lines
// and the same bytes as any other list; its load reads the file on a thread
// of its own (LectureEnFond) while the text read so far is stored.
#include <filesystem>

#include "lignes/listelignes.h"

namespace lirand {

// Replaces the lines of `liste` by those of the file and records its
// encoding. On failure throws Erreur and leaves `liste` as it was.
void ChargeFichier(ListeLignes& liste, const std::filesystem::path& chemin);

// Trims the trailing white space (U+0000-U+0020 except TAB) of every line of
// `liste`, in the list itself, then writes it to the file in its recorded
// encoding (Windows-1252 when none; UTF-8 with its mark when a line holds a
// character Windows-1252 cannot represent, and the list then records UTF-8).
// On failure throws Erreur; any previous file stays as it was.
void SauveFichier(ListeLignes& liste, const std::filesystem::path& chemin);

}  // namespace lirand
