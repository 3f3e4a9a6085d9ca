#pragma once
// The name list as the lookup sees it: a read-only count and entry at index.
#include <vector>

#include "core/texte.h"

namespace lirand {

class ListeNoms {
 public:
  virtual ~ListeNoms() = default;
  virtual int Nombre() const = 0;
  // Entry i, 0 <= i < Nombre(). The view stays valid until the next call on
  // the same list or until the list changes.
  virtual VueTexte Entree(int i) const = 0;
};

// A name list held in memory.
class VecteurNoms final : public ListeNoms {
 public:
  VecteurNoms() = default;
  explicit VecteurNoms(std::vector<Texte> entrees) : entrees_(std::move(entrees)) {}
  int Nombre() const override { return static_cast<int>(entrees_.size()); }
  VueTexte Entree(int i) const override { return entrees_[static_cast<std::size_t>(i)]; }
  std::vector<Texte>& Entrees() { return entrees_; }
  const std::vector<Texte>& Entrees() const { return entrees_; }

 private:
  std::vector<Texte> entrees_;
};

}  // namespace lirand
