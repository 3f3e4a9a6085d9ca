/*
 * After each load, keeps up to kLignesExaminees + 1 of the base's first non-blank records and
 * fills each combo box the user has not activated since the previous load. The separator is
 * detected first, then the first-name field is found in the first kept record, split by that
 * separator. Both user flags are cleared at the end of every load, so a manual choice holds for
 * that one load. Only what actually changed a box is passed to TexteDetection for the status text.
 */
#include "ui/aidechoix.h"

#include <QComboBox>

#include <optional>
#include <vector>

#include "conversion/detection.h"
#include "conversion/generation.h"
#include "core/texte.h"
#include "lignes/listelignes.h"
#include "ui/statut.h"

namespace {

// Finds the box index of a separator by trying indexes 0 to 2; a separator none of them gives
// falls back to index 0.
int IndexDeSeparateur(char16_t separateur) {
  for (int i = 0; i < 3; ++i) {
    if (lirand::SeparateurDeChoix(i) == separateur) return i;
  }
  return 0;
}

}  // namespace

AideChoix::AideChoix(QComboBox& separateur, QComboBox& position) : separateur_(separateur), position_(position) {
  // `activated` comes from the user only, never from the program.
  QObject::connect(&separateur_, &QComboBox::activated, &separateur_, [this] { separateurChoisi_ = true; });
  QObject::connect(&position_, &QComboBox::activated, &position_, [this] { positionChoisie_ = true; });
}

QString AideChoix::ApresChargement(const lirand::ListeLignes& base) {
  // The first records that are not blank, the first of them as a header.
  std::vector<lirand::Texte> lignes;
  // The test is <=, so one record more than kLignesExaminees is kept: with kLignesExaminees at 10,
  // the loop stops once 11 non-blank records are collected.
  for (int i = 0, n = base.Nombre(); i < n && static_cast<int>(lignes.size()) <= lirand::kLignesExaminees; ++i) {
    lirand::Texte ligne(base.Ligne(i));
    if (!lirand::Coupe(lirand::VueTexte(ligne)).empty()) lignes.push_back(std::move(ligne));
  }
  std::optional<char16_t> separateurDetecte;
  std::optional<int> positionDetectee;
  QString titre;
  char16_t separateur = lirand::SeparateurDeChoix(separateur_.currentIndex());
  if (!separateurChoisi_) {
    // Detection starts from the box's current separator; only a different result moves the box and
    // is reported.
    const std::optional<char16_t> s = lirand::DetecteSeparateur(lignes, separateur);
    if (s && *s != separateur) {
      separateur = *s;
      separateurDetecte = s;
      separateur_.setCurrentIndex(IndexDeSeparateur(separateur));
    }
  }
  if (!positionChoisie_ && !lignes.empty()) {
    // Uses the separator just settled, so the header is split as the box now shows it; the field
    // position is 1-based, so position 2 selects box index 1.
    if (const auto champ = lirand::ChampPrenom(lignes.front(), separateur)) {
      positionDetectee = champ->position;
      titre = QString::fromUtf16(champ->titre.data(), static_cast<qsizetype>(champ->titre.size()));
      position_.setCurrentIndex(champ->position - 1);
    }
  }
  // Cleared whether or not anything was detected.
  separateurChoisi_ = false;
  positionChoisie_ = false;
  return TexteDetection(separateurDetecte, positionDetectee, titre);
}
