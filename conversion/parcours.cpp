#include "conversion/parcours.h"

#include <string>

#include "conversion/erreur.h"

namespace lirand {

Encodage DevineSansMarque(const FichierLecture& fichier, std::string_view dejaLus) {
  if (fichier.Taille() == 0) return Encodage::Aucun;
  // The decoder's own decision, made at the first byte above 0x7F, and then
  // kept to the end of the file.
  DecodeurTexte decodeur;
  decodeur.GardeOctets1252();
  std::string texte;
  const std::unique_ptr<char[]> tampon(new char[kBloc]);
  try {
    decodeur.Decode(dejaLus, texte);
    for (std::size_t decalage = 0;;) {
      // Marked, or Windows-1252 at its first byte above 0x7F: settled.
      if (decodeur.Decide() && decodeur.EncodageDetecte() != Encodage::Utf8SansMarque) break;
      texte.clear();
      const std::size_t n = fichier.LitPlusLoin(tampon.get(), kBloc, decalage);
      if (n == 0) {
        decodeur.Finit(texte);
        break;
      }
      decalage += n;
      decodeur.Decode(std::string_view(tampon.get(), n), texte);
    }
  } catch (const PasUtf8SansMarque&) {
    return Encodage::Windows1252;
  } catch (const Erreur&) {
    // Malformed after a mark, or unreadable: the reading proper tells.
    return Encodage::Aucun;
  }
  switch (decodeur.EncodageDetecte()) {
    case Encodage::Utf8SansMarque:
    case Encodage::Windows1252:
      return decodeur.EncodageDetecte();
    default:
      return Encodage::Aucun;
  }
}

}  // namespace lirand
