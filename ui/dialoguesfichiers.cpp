#include "ui/dialoguesfichiers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

std::optional<ReponseFichier> AfficheurQt::Montre(const DemandeFichier& demande) {
  QFileDialog dialogue(parent_);
  const bool ouverture = demande.sorte == DemandeFichier::Sorte::Ouverture;
  dialogue.setAcceptMode(ouverture ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A typed name is taken as it is: an existing file is replaced without a
  // question, and a missing one is reported by the load itself.
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filtres;
  for (int i = 0; i < demande.libelles.size(); ++i) {
    filtres << QStringLiteral("%1 (%2)").arg(demande.libelles[i], demande.motifs.value(i));
  }
  dialogue.setNameFilters(filtres);
  if (demande.filtre >= 0 && demande.filtre < filtres.size()) dialogue.selectNameFilter(filtres[demande.filtre]);
  if (!demande.dossier.isEmpty()) dialogue.setDirectory(demande.dossier);
  if (!demande.nom.isEmpty()) dialogue.selectFile(demande.nom);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return std::nullopt;
  return ReponseFichier{dialogue.selectedFiles().constFirst(),
                        static_cast<int>(filtres.indexOf(dialogue.selectedNameFilter()))};
}

QString AvecExtension(const QString& chemin, const QString& extension, bool pourOuvrir) {
  const QFileInfo info(chemin);
  if (extension.isEmpty() || !info.suffix().isEmpty() || info.fileName().isEmpty()) return chemin;
  const QString avec = chemin + QLatin1Char('.') + extension;
  if (pourOuvrir && !QFileInfo::exists(avec)) {
    const QString minuscule = chemin + QLatin1Char('.') + extension.toLower();
    if (QFileInfo::exists(minuscule)) return minuscule;
  }
  return avec;
}

std::optional<QString> DialoguesFichiers::Ouvre(const QString& filtre, const QString& extension) {
  DemandeFichier d;
  d.sorte = DemandeFichier::Sorte::Ouverture;
  if (!ouverture_.chemin.isEmpty()) {
    const QFileInfo dernier(ouverture_.chemin);
    d.dossier = dernier.absolutePath();
    d.nom = dernier.fileName();
  }
  return Montre(std::move(d), filtre, extension, ouverture_);
}

std::optional<QString> DialoguesFichiers::Enregistre(const QString& filtre, const QString& extension,
                                                     const QString& nom, const QString& dossier) {
  DemandeFichier d;
  d.sorte = DemandeFichier::Sorte::Enregistrement;
  d.nom = nom;
  d.dossier = dossier;
  return Montre(std::move(d), filtre, extension, enregistrement_);
}

std::optional<QString> DialoguesFichiers::Montre(DemandeFichier d, const QString& filtre, const QString& extension,
                                                 Memoire& memoire) {
  const QStringList morceaux = filtre.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < morceaux.size(); i += 2) {
    d.libelles << morceaux[i];
    d.motifs << morceaux[i + 1];
  }
  d.filtre = std::max<int>(0, static_cast<int>(d.libelles.indexOf(memoire.filtre)));
  const std::optional<ReponseFichier> r = afficheur_->Montre(d);
  if (!r || r->chemin.isEmpty()) return std::nullopt;
  const bool ouverture = d.sorte == DemandeFichier::Sorte::Ouverture;
  QString chemin = AvecExtension(r->chemin, extension, ouverture);
  if (QFileInfo(chemin).isRelative() && !d.dossier.isEmpty()) chemin = QDir(d.dossier).filePath(chemin);
  chemin = QFileInfo(chemin).absoluteFilePath();
  memoire.filtre = d.libelles.value(r->filtre, memoire.filtre);
  memoire.chemin = chemin;
  return chemin;
}
