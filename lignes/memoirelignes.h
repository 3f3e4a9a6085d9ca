#pragma once
// Lines held in memory: the line list of everything that is not a pane.
#include <cstdint>
#include <string>
#include <vector>

#include "core/texte.h"
#include "lignes/listelignes.h"

namespace lirand {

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
  // Takes the blocks of another MemoireLignes over without copying them.
  void Adopte(ListeLignes&& lignes) override;
  Encodage EncodageFichier() const override { return encodage_; }
  void FixeEncodageFichier(Encodage e) override { encodage_ = e; }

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
