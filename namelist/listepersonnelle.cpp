#include "namelist/listepersonnelle.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "conversion/erreur.h"
#include "conversion/fichiertexte.h"
#include "conversion/messages.h"
#include "lignes/memoirelignes.h"
#include "namelist/listedemarrage.h"
#include "namelist/ordreliste.h"

namespace lirand {

std::vector<Texte> AjouteALaListe(ListeLignes& liste, const std::vector<Texte>& noms, const OrdreListe& ordre) {
  std::vector<Texte> lignes = CopieLignes(liste);
  const auto avant = [&](const Texte& a, const Texte& b) { return ordre.Compare(a, b) < 0; };
  // In a list out of order (edited, or loaded and not sorted) an equal entry
  // may stand anywhere.
  const bool triee = std::is_sorted(lignes.begin(), lignes.end(), avant);
  std::vector<Texte> ajoutes;
  for (const Texte& nom : noms) {
    const auto place = std::lower_bound(lignes.begin(), lignes.end(), nom, avant);
    const bool present =
        triee ? place != lignes.end() && ordre.Compare(*place, nom) == 0
              : std::any_of(lignes.begin(), lignes.end(), [&](const Texte& l) { return ordre.Compare(l, nom) == 0; });
    if (present) continue;
    lignes.insert(place, nom);
    ajoutes.push_back(nom);
  }
  if (ajoutes.empty()) return ajoutes;
  MemoireLignes nouvelles(lignes);
  const Encodage encodage = liste.EncodageFichier();
  liste.Adopte(std::move(nouvelles));
  liste.FixeEncodageFichier(encodage);
  return ajoutes;
}

std::filesystem::path AjouteAListePersonnelle(const std::vector<Texte>& noms, const OrdreListe& ordre,
                                              const std::filesystem::path& programme) {
  const std::filesystem::path dossier = DossierPersonnel();
  if (dossier.empty()) {
    throw Erreur(u"Impossible de trouver le dossier personnel\u00A0: ni XDG_CONFIG_HOME ni HOME ne le donnent");
  }
  const std::filesystem::path fichier = dossier / kFichierDemarrage;
  MemoireLignes liste;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(fichier, ec))) {
    // Whatever is there is read as a list, or its failure reported.
    ChargeFichier(liste, fichier);
  } else {
    std::filesystem::path actuelle;
    for (const std::filesystem::path& d : DossiersDemarrage(programme)) {
      if (d == dossier) continue;
      if (actuelle = FichierDemarrageDans(d); !actuelle.empty()) break;
    }
    ChargeListeDemarrage(liste, actuelle, ordre);
    liste.FixeEncodageFichier(Encodage::Utf8);
  }
  // A list that would not change is not written (nor made).
  if (AjouteALaListe(liste, noms, ordre).empty()) return fichier;
  errno = 0;
  if (!CreeDossierPersonnel()) {
    // A name there that is not a folder leaves no error of its own.
    const int numero = errno == 0 || errno == EEXIST ? ENOTDIR : errno;
    throw Erreur(u"Impossible de créer le dossier \"" + CheminComplet(dossier) + u"\". " +
                 ExplicationSysteme(numero, dossier));
  }
  SauveFichier(liste, fichier);
  return fichier;
}

}  // namespace lirand
