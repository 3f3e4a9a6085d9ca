#include "conversion/fichiertexte.h"

#include <memory>
#include <new>

#include "conversion/ecriture.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/messages.h"
#include "conversion/parcours.h"
#include "lignes/memoirelignes.h"

namespace lirand {

namespace {

constexpr std::size_t kBlocLecture = 256 * 1024;

}  // namespace

void ChargeFichier(ListeLignes& liste, const std::filesystem::path& chemin) {
  // Everything is read and decoded before the list is touched, so that a
  // failure leaves its lines and its encoding as they were: the lines are
  // kept block by block in a compact list of their own, which the list then
  // takes over.
  MemoireLignes lues;
  Encodage encodage = Encodage::Ansi;
  try {
    encodage = ParcourtFichier(chemin, kBlocLecture, [&lues](VueTexte ligne, Encodage) {
      lues.Ajoute(ligne);
      return true;
    });
  } catch (const std::bad_alloc&) {
    throw Erreur(Texte(kMessageMemoire));
  }
  liste.Adopte(std::move(lues));
  liste.FixeEncodageFichier(encodage);
}

void SauveFichier(ListeLignes& liste, const std::filesystem::path& chemin) {
  // The list is trimmed first, whether or not the file can be written; only
  // the lines that change are replaced.
  Texte coupee;
  const int n = liste.Nombre();
  for (int i = 0; i < n; ++i) {
    const VueTexte ligne = liste.Ligne(i);
    const VueTexte garde = SansBlancsFinaux(ligne);
    if (garde.size() != ligne.size()) {
      coupee.assign(garde);
      liste.Remplace(i, coupee);
    }
  }

  EcritureAtomique fichier(chemin);
  EcritureTexte ecriture(liste.EncodageFichier(), fichier);
  for (int i = 0; i < n; ++i) ecriture.AjouteLigne(liste.Ligne(i));
  ecriture.Termine();
  fichier.Valide();
  // Windows-1252 could not hold the text: it was saved in UTF-8.
  if (ecriture.EncodageEcrit() == Encodage::Utf8) liste.FixeEncodageFichier(Encodage::Utf8);
}

}  // namespace lirand
