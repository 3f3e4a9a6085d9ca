#pragma once
// The main window: the three panes on their tabs, the bottom bar, the gauge
// and the panes' menus, with every command of the program wired to its
// control. The work behind each command lives in operations.h, the run's
// display in suivifenetre.h, what closing would lose and the question it
// asks in fermeture.h, the help choosing a base's separator and field in
// aidechoix.h, the status line's texts in statut.h, the dialogs and the
// error box behind their seams.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "ui/demarrage.h"
#include "ui/dessinfiche.h"
#include "ui/dialoguesfichiers.h"
#include "ui/fermeture.h"

#include "core/texte.h"

class OngletNonTrouves;
class AideChoix;
class QSettings;
class RapportErreur;
namespace lirand {
class ModeleAccents;
class OrdreListe;
}

// The tab of the first names not found, after the three panes' tabs.
inline constexpr int kOngletNonTrouves = 3;

// What the window takes from outside. Left empty, each part is the real one:
// the executable's folder, the desktop's file dialogs, the message box.
struct EnvironnementFiche {
  QString cheminAppli;                    // with or without its final separator
  AfficheurFichiers* fichiers = nullptr;  // answers the file dialogs
  RapportErreur* erreurs = nullptr;       // shows the failures of commands
  int intervallePassageMs = 15;           // how often a run lets input through
  QSettings* reglages = nullptr;          // the user's settings of the program
  QString listeEtendue;                   // the extended list file shipped with the program
  QString modeleAccents;                  // the model of accents shipped with the program
  QuestionFermeture* question = nullptr;  // asks whether to save before closing
};

class FichePrincipale : public QWidget {
  Q_OBJECT

 public:
  explicit FichePrincipale(const EnvironnementFiche& environnement = {}, QWidget* parent = nullptr);
  ~FichePrincipale() override;

  // The program's folder, with its final separator.
  const QString& CheminAppli() const { return cheminAppli_; }
  // What the About button shows (the About window, created after this one).
  void FixeAPropos(std::function<void()> montre) { aPropos_ = std::move(montre); }
  // A generation run is under way.
  bool ExecutionEnCours() const { return enCours_; }
  // The tab of the first names the last run did not find.
  OngletNonTrouves* NonTrouves() const { return nonTrouves_; }
  // What the status line shows.
  QString Etat() const;

  // A file loaded as the source base or as the name list, as the load
  // commands load the file chosen in their dialog: a failure is shown in the
  // error box. Nothing is loaded during a run.
  void ChargeBase(const QString& chemin);
  void ChargeListe(const QString& chemin);

 public slots:
  void BtnChargerClick();
  void BtnGenereClick();
  void MenuSauvegarderBaseClick();
  void MenuChargerListeClick();
  void MenuListeEtendueClick();
  void MenuMajusculesAccentueesClick(bool coche);
  void MenuSauverListeClick();
  void MenuTrierListeClick();
  void BtnAProposClick();
  // Spellings accepted in the tab of names not found: added to the personal
  // start-up list, then to the list pane.
  void AjouteNonTrouves(const std::vector<lirand::Texte>& orthographes);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  class Verrou;
  void FormCreate();
  const lirand::OrdreListe& Ordre();
  // The model of accents, read at the first run's end; null when it cannot
  // be read, `etatModele_` then saying why.
  const lirand::ModeleAccents* Modele();
  void Verrouille(bool enCours);
  // The save commands; whether the file was written.
  bool SauveDestination();
  bool SauveListeDansFichier();
  void FixeEtat(const QString& texte);
  // The folder of the file last loaded or saved in `panneau`; empty: none.
  QString DossierDe(const PanneauTexte* panneau) const;
  // The list tab's hint says which list the pane holds.
  void IndiqueListe(OrigineListe origine, const QString& fichier);

  DessinFichePrincipale d_;
  QString cheminAppli_;
  std::unique_ptr<AfficheurFichiers> afficheurPropre_;
  std::unique_ptr<RapportErreur> rapportPropre_;
  RapportErreur* rapport_;
  std::unique_ptr<QSettings> reglagesPropres_;
  QSettings* reglages_;
  QString listeEtendue_;
  QString fichierModele_;
  std::unique_ptr<lirand::ModeleAccents> modele_;
  bool modeleLu_ = false;
  QString etatModele_;
  OngletNonTrouves* nonTrouves_ = nullptr;
  DialoguesFichiers dialogues_;
  std::unique_ptr<lirand::OrdreListe> ordre_;
  std::function<void()> aPropos_;
  std::unique_ptr<QuestionFermeture> questionPropre_;
  QuestionFermeture* question_;
  std::unique_ptr<TravailNonEnregistre> travail_;
  std::unique_ptr<AideChoix> aide_;
  // The file last loaded or saved in each pane.
  QString fichierSource_;
  QString fichierListe_;
  QString fichierDestination_;
  int intervallePassageMs_;
  bool enCours_ = false;
  bool fermeture_ = false;
  bool fermerApresExecution_ = false;
};
