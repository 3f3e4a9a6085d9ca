/*
 * Default adoption of another list line by line, and copying a list's lines out in order.
 */
#include "lignes/listelignes.h"

namespace lirand {

void ListeLignes::Adopte(ListeLignes&& lignes) {
  // Adopting itself would empty the lines before reading them.
  if (&lignes == this) return;
  Vide();
  const int n = lignes.Nombre();
  for (int i = 0; i < n; ++i) Ajoute(lignes.Ligne(i));
  lignes.Vide();
}

std::vector<Texte> CopieLignes(const ListeLignes& liste) {
  std::vector<Texte> lignes;
  const int n = liste.Nombre();
  lignes.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) lignes.emplace_back(liste.Ligne(i));
  return lignes;
}

}  // namespace lirand
