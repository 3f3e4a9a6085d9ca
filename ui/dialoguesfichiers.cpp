#include "ui/dialoguesfichiers.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// "*.*" stands for every file, as in the dialogs where the filters come from;
// Qt would list only the names holding a dot.
QString MotifBureau(const QString& motif) { return motif == QLatin1String("*.*") ? QStringLiteral("*") : motif; }

// Qt's dialog, in which a typed pattern filters the listing instead of
// naming a file.
class DialogueQt final : public QFileDialog {
 public:
  explicit DialogueQt(QWidget* parent) : QFileDialog(parent) { setOption(QFileDialog::DontUseNativeDialog, true); }

  // Lists only the files of `dossier` that match `motif`; the filter choices
  // stay as they are, and choosing one lists its files again.
  void Filtre(const QString& dossier, const QString& motif) {
    if (QFileInfo(dossier).absoluteFilePath() != directory().absolutePath()) setDirectory(dossier);
    if (auto* modele = findChild<QFileSystemModel*>()) modele->setNameFilters({MotifBureau(motif)});
  }

  void accept() override {
    const QStringList choisis = selectedFiles();
    if (!choisis.isEmpty()) {
      const QFileInfo choisi(choisis.constFirst());
      if (EstMotif(choisi.fileName())) {
        Filtre(choisi.absolutePath(), choisi.fileName());
        return;
      }
    }
    QFileDialog::accept();
  }
};

// Something other than a folder stands under that name: a file, a link, a
// pipe or a device.
bool Existe(const QString& chemin) {
  const QFileInfo info(chemin);
  return (info.exists() || info.isSymLink()) && !info.isDir();
}

// A typed name, relative to the folder the dialog opened on.
QString Absolu(const QString& chemin, const QString& dossier) {
  const QString complet = QFileInfo(chemin).isRelative() && !dossier.isEmpty() ? QDir(dossier).filePath(chemin) : chemin;
  return QFileInfo(complet).absoluteFilePath();
}

}  // namespace

std::optional<ReponseFichier> AfficheurQt::Montre(const DemandeFichier& demande) {
  DialogueQt dialogue(parent_);
  const bool ouverture = demande.sorte == DemandeFichier::Sorte::Ouverture;
  dialogue.setAcceptMode(ouverture ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A typed name is taken as it is: an existing file is replaced without a
  // question, and a missing one is reported by the load itself.
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filtres;
  for (int i = 0; i < demande.libelles.size(); ++i) {
    filtres << QStringLiteral("%1 (%2)").arg(demande.libelles[i], MotifBureau(demande.motifs.value(i)));
  }
  dialogue.setNameFilters(filtres);
  if (demande.filtre >= 0 && demande.filtre < filtres.size()) dialogue.selectNameFilter(filtres[demande.filtre]);
  if (!demande.dossier.isEmpty()) dialogue.setDirectory(demande.dossier);
  if (!demande.nom.isEmpty()) dialogue.selectFile(demande.nom);
  if (!demande.motif.isEmpty()) dialogue.Filtre(dialogue.directory().absolutePath(), demande.motif);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return std::nullopt;
  return ReponseFichier{dialogue.selectedFiles().constFirst(),
                        static_cast<int>(filtres.indexOf(dialogue.selectedNameFilter()))};
}

bool EstMotif(const QString& nom) { return nom.contains(QLatin1Char('*')) || nom.contains(QLatin1Char('?')); }

QString AvecExtension(const QString& chemin, const QString& extension, bool pourOuvrir) {
  const QFileInfo info(chemin);
  if (extension.isEmpty() || !info.suffix().isEmpty() || info.fileName().isEmpty() || Existe(chemin)) return chemin;
  const QString avec = chemin + QLatin1Char('.') + extension;
  if (pourOuvrir && !Existe(avec)) {
    const QString autreCasse = chemin + QLatin1Char('.') +
                               (extension == extension.toLower() ? extension.toUpper() : extension.toLower());
    if (Existe(autreCasse)) return autreCasse;
  }
  return avec;
}

std::optional<QString> DialoguesFichiers::Ouvre(const QString& filtre, const QString& extension,
                                                const QString& dossier) {
  DemandeFichier d;
  d.sorte = DemandeFichier::Sorte::Ouverture;
  if (!ouverture_.chemin.isEmpty()) {
    const QFileInfo dernier(ouverture_.chemin);
    d.dossier = dernier.absolutePath();
    d.nom = dernier.fileName();
  }
  if (!dossier.isEmpty() && QFileInfo(dossier).absoluteFilePath() != QFileInfo(d.dossier).absoluteFilePath()) {
    d.dossier = dossier;
    d.nom.clear();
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
  const bool ouverture = d.sorte == DemandeFichier::Sorte::Ouverture;
  for (;;) {
    const std::optional<ReponseFichier> r = afficheur_->Montre(d);
    if (!r || r->chemin.isEmpty()) return std::nullopt;
    const QFileInfo choisi(Absolu(r->chemin, d.dossier));
    if (r->filtre >= 0 && r->filtre < d.libelles.size()) d.filtre = r->filtre;
    if (EstMotif(choisi.fileName())) {
      // A dialog that hands a pattern back is shown again on the pattern's
      // folder, listing only what matches it.
      d.dossier = choisi.absolutePath();
      d.nom = d.motif = choisi.fileName();
      continue;
    }
    const QString chemin = AvecExtension(choisi.absoluteFilePath(), extension, ouverture);
    memoire.filtre = d.libelles.value(d.filtre);
    memoire.chemin = chemin;
    return chemin;
  }
}
