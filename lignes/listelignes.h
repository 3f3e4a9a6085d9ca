#pragma once
// The line list: what every part of the program that reads, writes or
// changes lines works on, whoever holds the lines. Loading and saving a text
// file, a generation run and the name list's sorts are written once against
// it; the window's text panes implement it over their editor, and
// MemoireLignes (memoirelignes.h) holds lines in memory for lirand-batch, a
// load under way, the tests and the benchmarks. A list also records the
// encoding of the file its lines came from, which saving writes again.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/texte.h"
#include "lignes/encodage.h"

namespace lirand {


// A stretch of a text, [debut, debut + longueur): a decoded line before it
// goes into a list, or blanks a save removes from a pane's bytes.
struct Plage {
  std::size_t debut = 0;
  std::size_t longueur = 0;
};

class LignesUtf8;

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

  virtual Encodage EncodageFichier() const = 0;
  virtual void FixeEncodageFichier(Encodage e) = 0;

  // The same lines as one UTF-8 text, for a list that keeps them so (a
  // pane); none by default.
  virtual LignesUtf8* EnUtf8() { return nullptr; }
  virtual const LignesUtf8* EnUtf8() const { return nullptr; }
};

// A load into a list that keeps its lines as one UTF-8 text: the text is
// gathered aside while the file is read, and replaces the list's lines at
// once with Valide; dropped before, it leaves the list as it was.
class ChargementUtf8 {
 public:
  virtual ~ChargementUtf8() = default;
  // Room for about `octets` bytes of text in all, made at once.
  virtual void Prevoit(std::size_t octets) = 0;
  // Appends bytes of the text: the lines, each but the last followed by an
  // LF (a line may be cut between two calls). Throws when memory runs out.
  virtual void Ajoute(std::string_view octets) = 0;
  // Replaces every line of the list by the `lignes` lines of the text (no
  // line when 0). The recorded encoding stays as it was.
  virtual void Valide(std::size_t lignes) = 0;
};

// The lines of a list kept as one UTF-8 text (a pane's editor), which loading
// and saving a text file read and write as bytes, without a conversion per
// line. The text holds the lines in UTF-8, a lone surrogate in its three-byte
// form, each but the last followed by a break: an LF, or a CR or CR LF typed
// in, which end a line too. A list of no line and a list of one empty line
// both have an empty text; the list's Nombre tells them apart.
class LignesUtf8 {
 public:
  virtual ~LignesUtf8() = default;

  // The text, every line appended so far included. The view stays valid
  // until the list changes.
  virtual std::string_view TexteUtf8() = 0;
  // Line i's bytes, 0 <= i < the list's Nombre(), valid as the list's Ligne
  // view is; and a line appended as its bytes. A run reads and writes them
  // so, without a conversion to and from UTF-16 per line.
  virtual std::string_view LigneUtf8(int i) const = 0;
  virtual void AjouteUtf8(std::string_view ligne) = 0;
  // Starts a load, which replaces every line at once when it is done.
  virtual std::unique_ptr<ChargementUtf8> ChargeUtf8() = 0;
  // Removes stretches of the text, in increasing order and apart from one
  // another, that hold no break (the blanks trimmed before a save).
  virtual void EffaceUtf8(const std::vector<Plage>& plages) = 0;
};

// Every line of the list, copied, in list order.
std::vector<Texte> CopieLignes(const ListeLignes& liste);

}  // namespace lirand
