#pragma once
// A line list: the lines of a pane, with the encoding of the file they were
// last loaded from. The window's panes implement it; MemoireLignes holds the
// lines in memory for tests and batch use.
#include <cstddef>
#include <vector>

#include "core/listenoms.h"
#include "core/texte.h"

namespace lirand {

enum class Encodage { Aucun, Utf8, Utf16LE, Utf16BE, Ansi };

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

  // Replaces every line at once by stretches of one decoded text (a load).
  // The default empties the list and appends line by line.
  virtual void RemplaceTout(Texte&& texte, const std::vector<Plage>& lignes);

  virtual Encodage EncodageFichier() const = 0;
  virtual void FixeEncodageFichier(Encodage e) = 0;
};

// Lines held in one buffer: a load adopts the decoded text without copying it.
class MemoireLignes final : public ListeLignes {
 public:
  MemoireLignes() = default;
  explicit MemoireLignes(const std::vector<Texte>& lignes);

  int Nombre() const override { return static_cast<int>(lignes_.size()); }
  VueTexte Ligne(int i) const override;
  void Vide() override;
  void Ajoute(VueTexte ligne) override;
  void Remplace(int i, VueTexte ligne) override;
  void RemplaceTout(Texte&& texte, const std::vector<Plage>& lignes) override;
  Encodage EncodageFichier() const override { return encodage_; }
  void FixeEncodageFichier(Encodage e) override { encodage_ = e; }

  std::vector<Texte> Copie() const;
  void Reserve(std::size_t unites, std::size_t lignes);

 private:
  Texte texte_;
  std::vector<Plage> lignes_;
  Encodage encodage_ = Encodage::Aucun;
};

// The lines of a line list seen as a name list for the lookup.
class NomsDeLignes final : public ListeNoms {
 public:
  explicit NomsDeLignes(const ListeLignes& lignes) : lignes_(lignes) {}
  int Nombre() const override { return lignes_.Nombre(); }
  VueTexte Entree(int i) const override { return lignes_.Ligne(i); }

 private:
  const ListeLignes& lignes_;
};

}  // namespace lirand
