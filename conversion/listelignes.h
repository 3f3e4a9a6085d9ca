#pragma once
// A line list: the lines of a pane, with the encoding of the file they were
// last loaded from. The window's panes implement it; MemoireLignes holds the
// lines in memory for tests and batch use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/texte.h"

namespace lirand {

enum class Encodage { Aucun, Utf8, Utf16LE, Utf16BE, Ansi };

class MemoireLignes;

// A line of a decoded text: [debut, debut + longueur).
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

  // Replaces every line at once by those of `lignes` (a load), which it may
  // take over. The default empties the list and appends line by line.
  virtual void Adopte(MemoireLignes&& lignes);

  virtual Encodage EncodageFichier() const = 0;
  virtual void FixeEncodageFichier(Encodage e) = 0;
};

// Lines held in memory compactly: in blocks of at most a few MiB, a line never
// split between two blocks, each block holding one byte a code unit while its
// lines hold only code units below U+0100 (the usual case for bases read in
// Windows-1252 or in Western UTF-8), two bytes otherwise. A line of a
// one-byte block is widened into a buffer of the list when it is read, so the
// view that Ligne returns lasts until the next call, as the interface says.
class MemoireLignes final : public ListeLignes {
 public:
  MemoireLignes() = default;
  explicit MemoireLignes(const std::vector<Texte>& lignes);
  MemoireLignes(MemoireLignes&&) noexcept = default;
  MemoireLignes& operator=(MemoireLignes&&) noexcept = default;

  int Nombre() const override { return static_cast<int>(lignes_.size()); }
  VueTexte Ligne(int i) const override;
  void Vide() override;
  void Ajoute(VueTexte ligne) override;
  void Remplace(int i, VueTexte ligne) override;
  void Adopte(MemoireLignes&& lignes) override;
  Encodage EncodageFichier() const override { return encodage_; }
  void FixeEncodageFichier(Encodage e) override { encodage_ = e; }

  std::vector<Texte> Copie() const;

 private:
  struct Bloc {
    bool large = false;
    std::string etroit;  // one byte a code unit (every unit below U+0100)
    Texte large16;       // two bytes a code unit
    std::size_t Taille() const { return large ? large16.size() : etroit.size(); }
  };
  struct Ref {
    std::uint32_t bloc;
    std::uint32_t debut;
    std::uint32_t longueur;
  };
  Ref Range(VueTexte ligne);
  bool Detient(VueTexte t) const;

  std::vector<Bloc> blocs_;
  std::vector<Ref> lignes_;
  mutable Texte lue_;  // the last line read from a one-byte block
  Encodage encodage_ = Encodage::Aucun;
};

}  // namespace lirand
