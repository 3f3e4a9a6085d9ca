#pragma once
// Reading a text file block by block and handing over its lines one by one:
// the one loop behind loading a list and the batch program's passes.
#include <filesystem>
#include <memory>
#include <string_view>

#include "conversion/decoupe.h"
#include "conversion/fichiers.h"

namespace lirand {

// Calls surLigne(line, encoding) for each line of the file, read once from
// where it stands to its end, in order, the
// encoding being the one its mark names; surLigne returns false to stop
// reading. After each block, avancement(bytes read, file size) when given.
// Returns the file's encoding. Throws Erreur as FichierLecture and
// LecteurTexte do. The lines are UTF-16 text, or UTF-8 text with `Unite`
// char (LecteurTexteUtf8). `dejaLus`: the file's first bytes, when the
// caller has read them already.
template <typename Unite = char16_t, typename SurLigne, typename Avancement>
Encodage ParcourtFichier(FichierLecture& fichier, std::size_t bloc, SurLigne&& surLigne, Avancement&& avancement,
                         std::string_view dejaLus = {}) {
  LecteurTexteDe<Unite> lecteur;
  const std::unique_ptr<char[]> tampon(new char[bloc]);
  std::size_t lus = dejaLus.size();
  if (!dejaLus.empty()) lecteur.Lit(dejaLus);
  for (;;) {
    const std::size_t n = fichier.Lit(tampon.get(), bloc);
    if (n == 0) {
      lecteur.Finit();
    } else {
      lecteur.Lit(std::string_view(tampon.get(), n));
    }
    for (std::size_t i = 0; i < lecteur.Lignes().size(); ++i) {
      if (!surLigne(lecteur.Ligne(i), lecteur.EncodageDetecte())) return lecteur.EncodageDetecte();
    }
    lecteur.OublieLignes();
    if (n == 0) return lecteur.EncodageDetecte();
    lus += n;
    avancement(lus, fichier.Taille());
  }
}

template <typename Unite = char16_t, typename SurLigne>
Encodage ParcourtFichier(const std::filesystem::path& chemin, std::size_t bloc, SurLigne&& surLigne) {
  FichierLecture fichier(chemin);
  return ParcourtFichier<Unite>(fichier, bloc, std::forward<SurLigne>(surLigne), [](std::size_t, std::size_t) {});
}

}  // namespace lirand
