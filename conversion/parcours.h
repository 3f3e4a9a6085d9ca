#pragma once
// Reading a text file block by block and handing over its lines one by one:
// the one loop behind the loads of the window and of lists and the batch
// program's passes.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "conversion/bloc.h"
#include "conversion/decoupe.h"
#include "conversion/fichiers.h"

namespace lirand {

// What a file without a mark is, checked whole from where reading stands
// (`dejaLus`: its first bytes, when the caller has read them already):
// Utf8SansMarque when it holds a byte above 0x7F and every such byte belongs
// to well-formed UTF-8, Windows1252 otherwise (ASCII only included). Aucun for a
// file that begins with a mark, and for one that is not a regular file,
// which can be read only once: its reader decides as the bytes come.
Encodage DevineSansMarque(const FichierLecture& fichier, std::string_view dejaLus = {});

// Calls surLigne(line, encoding) for each line of the file, read once from
// where it stands to its end, in order, the encoding being the one detected
// so far (DecodeurTexte); surLigne returns false to stop reading. After each
// block, avancement(bytes read, file size). Returns the file's encoding.
// Throws Erreur as FichierLecture and LecteurTexte do. The lines are those
// of `lecteur`, set up by the caller: UTF-16 text, or UTF-8 text
// (LecteurTexteUtf8). `dejaLus`: the file's first bytes, when the caller has
// read them already.
template <typename Unite, typename SurLigne, typename Avancement>
Encodage ParcourtFichier(LecteurTexteDe<Unite>& lecteur, FichierLecture& fichier, SurLigne&& surLigne,
                         Avancement&& avancement, std::string_view dejaLus = {}) {
  const std::unique_ptr<char[]> tampon(new char[kBloc]);
  std::size_t lus = dejaLus.size();
  if (!dejaLus.empty()) lecteur.Lit(dejaLus);
  for (;;) {
    const std::size_t n = fichier.Lit(tampon.get(), kBloc);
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

// The same with a reader of its own, a file without a mark checked whole
// first when it can be (DevineSansMarque).
template <typename Unite = char16_t, typename SurLigne, typename Avancement>
Encodage ParcourtFichier(FichierLecture& fichier, SurLigne&& surLigne, Avancement&& avancement) {
  LecteurTexteDe<Unite> lecteur;
  lecteur.Decodeur().FixeSansMarque(DevineSansMarque(fichier));
  return ParcourtFichier(lecteur, fichier, std::forward<SurLigne>(surLigne), std::forward<Avancement>(avancement));
}

template <typename Unite = char16_t, typename SurLigne>
Encodage ParcourtFichier(const std::filesystem::path& chemin, SurLigne&& surLigne) {
  FichierLecture fichier(chemin);
  return ParcourtFichier<Unite>(fichier, std::forward<SurLigne>(surLigne), [](std::size_t, std::size_t) {});
}

}  // namespace lirand
