#pragma once
// Stand-ins for the window's dialogs and error box: the test answers the
// file dialogs and reads the error texts, with no modal window.
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "lignes/listelignes.h"
#include "ui/dialoguesfichiers.h"
#include "ui/fermeture.h"
#include "ui/rapporterreur.h"

class FauxDialogues final : public AfficheurFichiers {
 public:
  // The next answers, in order; nothing stands for Cancel.
  std::deque<std::optional<ReponseFichier>> reponses;
  std::vector<DemandeFichier> demandes;

  void Repond(const QString& chemin, int filtre = 0) { reponses.push_back(ReponseFichier{chemin, filtre}); }
  void Annule() { reponses.push_back(std::nullopt); }

  std::optional<ReponseFichier> Montre(const DemandeFichier& demande) override {
    demandes.push_back(demande);
    std::optional<ReponseFichier> r;
    if (!reponses.empty()) {
      r.swap(reponses.front());
      reponses.pop_front();
    }
    return r;
  }
};

class FauxRapport final : public RapportErreur {
 public:
  QStringList textes;
  void Montre(const QString& texte) override { textes << texte; }
};

// Answers the question asked on closing, and keeps the texts asked.
class FausseQuestion final : public QuestionFermeture {
 public:
  ReponseFermeture reponse = ReponseFermeture::Annuler;
  QStringList textes;
  ReponseFermeture Demande(const QString& texte) override {
    textes << texte;
    return reponse;
  }
};

// The lines of a pane or a list, as Qt strings, to compare with a test's.
inline QStringList Lignes(const lirand::ListeLignes& l) {
  QStringList r;
  for (const lirand::Texte& t : lirand::CopieLignes(l)) {
    r << QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
  }
  return r;
}
