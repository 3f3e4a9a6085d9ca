#pragma once
// The tab of the first names the list did not know at the last run: each part
// once, with its count, most frequent first, and the spelling the model of
// accents suggests for it. The user ticks the spellings to keep, corrects any
// of them, and hands them over with "Ajouter à ma liste"; the window adds
// them to the list. Nothing is ticked but by the user.
#include <QAbstractTableModel>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/texte.h"

class QLabel;
class QPushButton;
class QTableView;
namespace lirand {
class ModeleAccents;
}

// The parts of a run as the table shows them. A part's suggestion is made
// when its row is first shown, so that a long list costs the model's time
// only for the rows looked at.
class TableNonTrouves : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Colonne : int { kPrenom = 0, kNombre, kOrthographe, kConfiance, kColonnes };

  explicit TableNonTrouves(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Replaces the rows: the parts with their counts, in the order given, and
  // the model that suggests (none: no suggestion).
  void Remplace(std::vector<std::pair<lirand::Texte, long long>> parties, const lirand::ModeleAccents* modele,
                double seuil);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows ticked and not added yet.
  std::vector<int> Cochees() const;
  // The part of a row as the destination writes it, and the spelling to add.
  lirand::VueTexte Partie(int ligne) const;
  lirand::Texte Orthographe(int ligne) const;
  // The row was added to the list: no longer ticked nor editable.
  void MarqueAjoutee(int ligne);
  bool Ajoutee(int ligne) const;

 private:
  struct Ligne {
    lirand::Texte partie;
    long long nombre = 0;
    lirand::Texte orthographe;  // the suggestion, or the user's spelling
    int confiance = -1;         // percent; -1 without suggestion
    bool calculee = false;      // the suggestion has been asked for
    bool cochee = false;
    bool ajoutee = false;
  };
  const Ligne& Calcule(int ligne) const;

  mutable std::vector<Ligne> lignes_;
  const lirand::ModeleAccents* modele_ = nullptr;
  double seuil_ = 0.0;
};

class OngletNonTrouves : public QWidget {
  Q_OBJECT

 public:
  explicit OngletNonTrouves(QWidget* parent = nullptr);

  // Shows the parts of the last run. `etatModele`, when not empty, tells why
  // there is no suggestion (the model could not be read).
  void Montre(std::vector<std::pair<lirand::Texte, long long>> parties, const lirand::ModeleAccents* modele,
              double seuil, const QString& etatModele = {});
  // The spellings added to the list and to the file `fichier`: their rows
  // are marked added, and the tab says so.
  void MarqueAjoutees(const std::vector<lirand::Texte>& ajoutees, const QString& fichier);
  // During a run nothing can be added.
  void Verrouille(bool enCours);

  QTableView* Table() const { return table_; }
  TableNonTrouves* Modele() const { return modele_; }
  QPushButton* BoutonAjouter() const { return ajouter_; }
  QLabel* Etat() const { return etat_; }

 signals:
  // The user asks for these spellings to be added to the list.
  void AjoutDemande(const std::vector<lirand::Texte>& orthographes);

 private:
  void Ajoute();

  TableNonTrouves* modele_;
  QTableView* table_;
  QLabel* etat_;
  QPushButton* ajouter_;
  bool enCours_ = false;
};
