#include "conversion/fichiertexte.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/decoupe.h"
#include "conversion/ecriture.h"
#include "conversion/erreur.h"
#include "conversion/fichiers.h"
#include "conversion/lectureenfond.h"
#include "conversion/messages.h"
#include "conversion/parcours.h"
#include "lignes/memoirelignes.h"

namespace lirand {

namespace {

// ---- Lines kept as one UTF-8 text (a pane) ---------------------------------

// Reads the whole file into the list's text aside, which replaces its lines
// once everything is read: a thread reads and decodes while the text read so
// far is stored.
void ChargeUtf8(ListeLignes& liste, LignesUtf8& cible, const std::filesystem::path& chemin) {
  try {
    FichierLecture fichier(chemin);
    const std::size_t taille = fichier.Taille();
    const std::unique_ptr<ChargementUtf8> chargement = cible.ChargeUtf8();
    LectureEnFond lecture(std::move(fichier));
    std::string morceau;
    std::size_t lus = 0;
    bool prevu = false;
    while (lecture.Suivant(morceau, lus)) {
      if (!prevu && taille > 0 && lus > 0 && !morceau.empty()) {
        // Room for the whole text at once: the first block's text, scaled to
        // the size of the file, with a little to spare.
        const double estime = static_cast<double>(morceau.size()) * static_cast<double>(taille) / static_cast<double>(lus);
        chargement->Prevoit(static_cast<std::size_t>(estime * (1.0 + 1.0 / 128)) + 64 * 1024);
        prevu = true;
      }
      chargement->Ajoute(morceau);
    }
    chargement->Valide(lecture.Lignes());
    liste.FixeEncodageFichier(lecture.EncodageLu());
  } catch (const std::bad_alloc&) {
    throw Erreur(Texte(kMessageMemoire));
  } catch (const std::system_error&) {
    // No thread to be had: the system is short of resources.
    throw Erreur(Texte(kMessageMemoire));
  }
}

// Calls surLigne(start, line) for each of the `n` lines of a list's UTF-8
// text, in order: the lines as DecoupeLignesUtf8 cuts them, and the last,
// empty or not, after the last break.
template <typename SurLigne>
void ParcourtTexteUtf8(std::string_view texte, int n, SurLigne&& surLigne) {
  if (n == 0) return;
  constexpr std::size_t kPas = kBloc;
  DecoupeLignesUtf8 decoupe;
  std::vector<Plage> plages;
  for (std::size_t vu = 0; vu < texte.size();) {
    vu = std::min(texte.size(), vu + kPas);
    decoupe.Avance(texte.substr(0, vu), plages);
    for (const Plage& p : plages) surLigne(p.debut, texte.substr(p.debut, p.longueur));
    plages.clear();
  }
  surLigne(decoupe.DebutLigne(), texte.substr(decoupe.DebutLigne()));
}

// Saves from the bytes of the text, trimming each line on its way; the list
// is trimmed afterwards, also when the file could not be written.
void SauveUtf8(ListeLignes& liste, LignesUtf8& source, const std::filesystem::path& chemin) {
  const std::string_view texte = source.TexteUtf8();
  const int n = liste.Nombre();
  std::vector<Plage> blancs;
  auto garde = [&blancs](std::size_t debut, std::string_view ligne) {
    const std::string_view g = SansBlancsFinaux(ligne);
    if (g.size() != ligne.size()) blancs.push_back({debut + g.size(), ligne.size() - g.size()});
    return g;
  };
  Encodage ecrit = Encodage::Aucun;
  bool toutVu = false;
  try {
    EcritureAtomique fichier(chemin);
    EcritureTexte ecriture(liste.EncodageFichier(), fichier);
    ParcourtTexteUtf8(texte, n, [&](std::size_t debut, std::string_view ligne) {
      ecriture.AjouteLigneUtf8(garde(debut, ligne));
    });
    toutVu = true;
    ecriture.Termine();
    fichier.MetEnPlace();
    ecrit = ecriture.EncodageEcrit();
  } catch (...) {
    if (!toutVu) {
      blancs.clear();
      ParcourtTexteUtf8(texte, n, garde);
    }
    source.EffaceUtf8(blancs);
    throw;
  }
  source.EffaceUtf8(blancs);
  // Windows-1252 could not hold the text: it was saved in UTF-8.
  if (ecrit == Encodage::Utf8) liste.FixeEncodageFichier(Encodage::Utf8);
}

}  // namespace

void ChargeFichier(ListeLignes& liste, const std::filesystem::path& chemin) {
  if (LignesUtf8* utf8 = liste.EnUtf8()) {
    ChargeUtf8(liste, *utf8, chemin);
    return;
  }
  // Everything is read and decoded before the list is touched, so that a
  // failure leaves its lines and its encoding as they were: the lines are
  // kept block by block in a compact list of their own, which the list then
  // takes over.
  MemoireLignes lues;
  Encodage encodage = Encodage::Windows1252;
  try {
    encodage = ParcourtFichier(chemin, [&lues](VueTexte ligne, Encodage) {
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
  if (LignesUtf8* utf8 = liste.EnUtf8()) {
    SauveUtf8(liste, *utf8, chemin);
    return;
  }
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
  fichier.MetEnPlace();
  // Windows-1252 could not hold the text: it was saved in UTF-8.
  if (ecriture.EncodageEcrit() == Encodage::Utf8) liste.FixeEncodageFichier(Encodage::Utf8);
}

}  // namespace lirand
