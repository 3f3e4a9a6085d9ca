#pragma once
// The window's two file dialogs, shared by the commands that load and save a
// file. A command gives the filter and the default extension each time; the
// open dialog opens on the filter and the file chosen at its last confirmed
// use, the save dialog on its last confirmed filter and on the name and the
// folder the command proposes. A name typed without an extension gets the
// default one, unless a file of that very name exists. A name holding `*` or
// `?` is a pattern: it filters the listing and never stands for a file.
//
// What the user is shown goes through `AfficheurFichiers`, so that tests
// answer the dialogs themselves.
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// One file dialog as it is to be shown.
struct DemandeFichier {
  enum class Sorte { Ouverture, Enregistrement };
  Sorte sorte = Sorte::Ouverture;
  QStringList libelles;  // caption of each filter choice, "Fichiers CSV"
  QStringList motifs;    // its pattern, "*.CSV"
  int filtre = 0;        // index of the choice shown first
  QString dossier;       // folder opened; empty: the dialog's own choice
  QString nom;           // file name proposed in it; may be empty
  QString motif;         // a pattern the user typed, which filters the listing; empty: none
};

// The user's answer: the file as typed or picked, and the filter in use.
struct ReponseFichier {
  QString chemin;
  int filtre = 0;
};

class AfficheurFichiers {
 public:
  virtual ~AfficheurFichiers() = default;
  // Shows the dialog modally; nothing when the user cancels.
  virtual std::optional<ReponseFichier> Montre(const DemandeFichier& demande) = 0;
};

// Qt's own file dialogs, the same on every desktop, modal over `parent`.
// A pattern typed in them filters the listing in place; "*.*" lists every
// file, those without an extension too.
class AfficheurQt final : public AfficheurFichiers {
 public:
  explicit AfficheurQt(QWidget* parent) : parent_(parent) {}
  std::optional<ReponseFichier> Montre(const DemandeFichier& demande) override;

 private:
  QWidget* parent_;
};

class DialoguesFichiers {
 public:
  explicit DialoguesFichiers(AfficheurFichiers& afficheur) : afficheur_(&afficheur) {}

  // `filtre` as "caption|pattern|caption|pattern...", `extension` without its
  // dot ("csv"). The full path of the chosen file, or nothing on cancel.
  // `dossier`, when given, is the folder the open dialog opens on.
  std::optional<QString> Ouvre(const QString& filtre, const QString& extension, const QString& dossier = QString());
  std::optional<QString> Enregistre(const QString& filtre, const QString& extension, const QString& nom,
                                    const QString& dossier);

 private:
  struct Memoire {
    QString filtre;  // caption of the filter chosen last
    QString chemin;  // full path chosen last
  };
  std::optional<QString> Montre(DemandeFichier demande, const QString& filtre, const QString& extension,
                                Memoire& memoire);

  AfficheurFichiers* afficheur_;
  Memoire ouverture_;
  Memoire enregistrement_;
};

// The file name with the default extension added when it has none and no
// file (anything but a folder) exists under that name as typed. For a file to
// open, an existing file of that name with the extension in the other case
// is taken when the one in the given case does not exist.
QString AvecExtension(const QString& chemin, const QString& extension, bool pourOuvrir);

// A file name holding `*` or `?`: a pattern, not a file.
bool EstMotif(const QString& nom);
