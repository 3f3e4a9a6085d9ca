/*
 * Keeps a list's lines as ranges into one text. The base list rebuilds from a decoded text and its
 * ranges line by line, while MemoireLignes appends each line to texte_ and records where it lies.
 */
#include "conversion/listelignes.h"

namespace lirand {

void ListeLignes::RemplaceTout(Texte&& texte, const std::vector<Plage>& lignes) {
  Vide();
  const VueTexte t(texte);
  for (const Plage& p : lignes) Ajoute(t.substr(p.debut, p.longueur));
}

MemoireLignes::MemoireLignes(const std::vector<Texte>& lignes) {
  for (const Texte& l : lignes) Ajoute(l);
}

VueTexte MemoireLignes::Ligne(int i) const {
  const Plage& p = lignes_[static_cast<std::size_t>(i)];
  return VueTexte(texte_).substr(p.debut, p.longueur);
}

void MemoireLignes::Vide() {
  texte_.clear();
  lignes_.clear();
}

void MemoireLignes::Ajoute(VueTexte ligne) {
  lignes_.push_back({texte_.size(), ligne.size()});
  texte_.append(ligne);
}

void MemoireLignes::Remplace(int i, VueTexte ligne) {
  Plage& p = lignes_[static_cast<std::size_t>(i)];
  // A line no longer than the old one overwrites it in place, and move copes with a view into
  // texte_ itself: 5 units over 8 at 10 keep debut 10 and get length 5. A longer line is appended
  // at the end.
  if (ligne.size() <= p.longueur) {
    // Shortening (the usual case: trimming before a save) stays in place.
    std::char_traits<char16_t>::move(texte_.data() + p.debut, ligne.data(), ligne.size());
    p.longueur = ligne.size();
  } else {
    p = {texte_.size(), ligne.size()};
    texte_.append(ligne);
  }
}

void MemoireLignes::RemplaceTout(Texte&& texte, const std::vector<Plage>& lignes) {
  texte_ = std::move(texte);
  lignes_ = lignes;
}

std::vector<Texte> MemoireLignes::Copie() const {
  std::vector<Texte> r;
  r.reserve(lignes_.size());
  for (int i = 0; i < Nombre(); ++i) r.emplace_back(Ligne(i));
  return r;
}

void MemoireLignes::Reserve(std::size_t unites, std::size_t lignes) {
  texte_.reserve(unites);
  lignes_.reserve(lignes);
}

}  // namespace lirand
