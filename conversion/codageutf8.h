#pragma once
// UTF-16 lines to and from the panes' UTF-8 bytes. A lone surrogate (a
// UTF-16 file is read as it comes, unchecked) travels as its three-byte form
// and comes back unchanged; a zero code unit stays a zero byte.
#include <cstddef>
#include <string>

#include "core/texte.h"

namespace lirand {

// The number of bytes of `texte` in UTF-8.
std::size_t TailleUtf8(VueTexte texte);

// Appends `texte` in UTF-8 to `sortie`.
void AjouteUtf8(VueTexte texte, std::string& sortie);

// Replaces `sortie` by the UTF-16 text of `n` bytes at `octets`. A byte that
// starts no well-formed sequence gives U+FFFD.
void DecodeUtf8(const char* octets, std::size_t n, Texte& sortie);

}  // namespace lirand
