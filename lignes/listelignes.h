#pragma once
// The line list: what every part of the program that reads, writes or
// changes lines works on, whoever holds the lines. Loading and saving a text
// file, a generation run and the name list's sorts are written once against
// it; the window's text panes implement it over their editor, and
// MemoireLignes (memoirelignes.h) holds lines in memory for lirand-batch, a
// load under way, the tests and the benchmarks. A list also records the
// encoding of the file its lines came from, which saving writes again.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/texte.h"

namespace lirand {

// The encoding of a text file; Aucun for a list that was never loaded.
enum class Encodage { Aucun, Utf8, Utf16LE, Utf16BE, Ansi };

// A line of a decoded text: [debut, debut + longueur), before it goes into a
// list.
struct Plage {
  std::size_t debut = 0;
  std::size_t longueur = 0;
};

class ListeLignes {
 public:
  virtual ~ListeLignes() = default;

  virtual int Nombre() const = 0;
  // Line i, 0 <= i < Nombre(). The view stays valid until the next call on
  // this list or until the list changes.
  virtual VueTexte Ligne(int i) const = 0;
  virtual void Vide() = 0;
  virtual void Ajoute(VueTexte ligne) = 0;
  // Replaces line i, 0 <= i < Nombre().
  virtual void Remplace(int i, VueTexte ligne) = 0;

  // Replaces every line at once by those of `lignes` (a load), which is left
  // empty; a list may take the other's storage over rather than copy it. The
  // recorded encodings of both lists stay as they were. The default empties
  // this list and appends line by line.
  virtual void Adopte(ListeLignes&& lignes);

  // A list that holds its lines as UTF-8 (the panes) hands them over and
  // takes them as they stand, sparing a run the conversions to and from
  // UTF-16. LigneUtf8 gives line i's bytes, valid as Ligne's view is, or
  // false when the list holds no such bytes; PrendUtf8 tells whether
  // AjouteUtf8 may be called. A lone surrogate is in its three-byte form.
  virtual bool LigneUtf8(int, std::string_view&) const { return false; }
  virtual bool PrendUtf8() const { return false; }
  virtual void AjouteUtf8(std::string_view ligne);

  virtual Encodage EncodageFichier() const = 0;
  virtual void FixeEncodageFichier(Encodage e) = 0;
};

// Every line of the list, copied, in list order.
std::vector<Texte> CopieLignes(const ListeLignes& liste);

}  // namespace lirand
