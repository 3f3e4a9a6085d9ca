#include "ui/ficheprincipale.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>

#include "batch/nontrouves.h"
#include "conversion/erreur.h"
#include "conversion/generation.h"
#include "lignes/memoirelignes.h"
#include "namelist/emplacements.h"
#include "namelist/listedemarrage.h"
#include "namelist/listepersonnelle.h"
#include "namelist/modeleaccents.h"
#include "namelist/ordreliste.h"
#include "ui/aidechoix.h"
#include "ui/demarrage.h"
#include "ui/listeicones.h"
#include "ui/nontrouves/ongletnontrouves.h"
#include "ui/operations.h"
#include "ui/panneautexte.h"
#include "ui/rapporterreur.h"
#include "ui/statut.h"
#include "ui/suivifenetre.h"

namespace {

const QString kTitre = QStringLiteral(":: Orvy Lirand :: Outil de mise en forme des prénoms");
// The title once a base is loaded: the base's file, then the program.
const QString kTitreBase = QStringLiteral("%1 — Orvy Lirand");
const QString kFiltreBase = QStringLiteral("Fichiers CSV|*.CSV|Fichiers Texte|*.TXT|Tous|*.*");
const QString kFiltreListe = QStringLiteral("Fichiers Texte|*.TXT|Tous|*.*");
// Added in lower case to a name typed without one.
const QString kExtensionBase = QStringLiteral("csv");
const QString kExtensionListe = QStringLiteral("txt");
const QString kNomListeProposee = QStringLiteral("Lirand.txt");
constexpr std::size_t kOctetsAjoutesParLigne = 12;
// The one setting the program keeps between sessions.
const QString kReglageMajuscules = QStringLiteral("generation/majusculesAccentuees");

}  // namespace

// For the length of a run: the panes read-only and the commands that would
// change its input or output unavailable; the focus given back at the end.
class FichePrincipale::Verrou {
 public:
  explicit Verrou(FichePrincipale& f) : f_(f), focus_(QApplication::focusWidget()) { f_.Verrouille(true); }
  ~Verrou() {
    f_.Verrouille(false);
    if (focus_ && focus_->isEnabled() && f_.isVisible()) focus_->setFocus();
  }
  Verrou(const Verrou&) = delete;
  Verrou& operator=(const Verrou&) = delete;

 private:
  FichePrincipale& f_;
  QPointer<QWidget> focus_;
};

FichePrincipale::FichePrincipale(const EnvironnementFiche& env, QWidget* parent)
    : QWidget(parent),
      cheminAppli_(env.cheminAppli),
      afficheurPropre_(env.fichiers ? nullptr : std::make_unique<AfficheurQt>(this)),
      rapportPropre_(env.erreurs ? nullptr : std::make_unique<BoiteErreur>(this)),
      rapport_(env.erreurs ? env.erreurs : rapportPropre_.get()),
      reglagesPropres_(env.reglages ? nullptr : ReglagesUtilisateur()),
      reglages_(env.reglages ? env.reglages : reglagesPropres_.get()),
      listeEtendue_(env.listeEtendue.isEmpty() ? CheminQt(lirand::FichierListeEtendue()) : env.listeEtendue),
      fichierModele_(env.modeleAccents.isEmpty() ? CheminQt(lirand::FichierModeleAccents()) : env.modeleAccents),
      dialogues_(env.fichiers ? *env.fichiers : *afficheurPropre_),
      questionPropre_(env.question ? nullptr : std::make_unique<BoiteFermeture>(this)),
      question_(env.question ? env.question : questionPropre_.get()),
      intervallePassageMs_(env.intervallePassageMs) {
  setObjectName(QStringLiteral("FichePrincipale"));
  setWindowTitle(kTitre);
  d_.Construit(this);
  nonTrouves_ = new OngletNonTrouves(d_.Onglets);
  d_.Onglets->insertTab(kOngletNonTrouves, nonTrouves_, IconeLirand(kIconePersonnes),
                        QStringLiteral("Prénoms non trouvés"));
  travail_ = std::make_unique<TravailNonEnregistre>(*d_.MemoDst, *d_.MemoLirand);
  aide_ = std::make_unique<AideChoix>(*d_.CBSep, *d_.CBPosPrenom);
  d_.MemoLirand->setToolTip(BulleListe());

  connect(d_.BtnCharger, &QPushButton::clicked, this, &FichePrincipale::BtnChargerClick);
  connect(d_.BtnGenere, &QPushButton::clicked, this, &FichePrincipale::BtnGenereClick);
  connect(d_.BtnAPropos, &QPushButton::clicked, this, &FichePrincipale::BtnAProposClick);
  connect(d_.MenuSauvegarderBase, &QAction::triggered, this, &FichePrincipale::MenuSauvegarderBaseClick);
  connect(d_.MenuChargerListe, &QAction::triggered, this, &FichePrincipale::MenuChargerListeClick);
  connect(d_.MenuListeEtendue, &QAction::triggered, this, &FichePrincipale::MenuListeEtendueClick);
  d_.MenuMajusculesAccentuees->setChecked(reglages_->value(kReglageMajuscules, false).toBool());
  connect(d_.MenuMajusculesAccentuees, &QAction::triggered, this, &FichePrincipale::MenuMajusculesAccentueesClick);
  // The box on the status line is the menu's item, seen without the menu.
  d_.CaseMajuscules->setChecked(d_.MenuMajusculesAccentuees->isChecked());
  connect(d_.MenuMajusculesAccentuees, &QAction::toggled, d_.CaseMajuscules, &QCheckBox::setChecked);
  connect(d_.CaseMajuscules, &QCheckBox::clicked, this, [this](bool coche) {
    if (d_.MenuMajusculesAccentuees->isChecked() != coche) d_.MenuMajusculesAccentuees->trigger();
  });
  // The keys of the commands, in the menus too.
  new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this, this, &FichePrincipale::BtnChargerClick);
  d_.MenuSauvegarderBase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  d_.MenuSauverListe->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  addAction(d_.MenuSauvegarderBase);
  addAction(d_.MenuSauverListe);
  connect(d_.MenuSauverListe, &QAction::triggered, this, &FichePrincipale::MenuSauverListeClick);
  connect(d_.MenuTrierListe, &QAction::triggered, this, &FichePrincipale::MenuTrierListeClick);
  // A file dropped on the source pane or the list pane is loaded there.
  connect(d_.MemoSrc, &PanneauTexte::FichierDepose, this, &FichePrincipale::ChargeBase);
  connect(d_.MemoLirand, &PanneauTexte::FichierDepose, this, &FichePrincipale::ChargeListe);
  connect(nonTrouves_, &OngletNonTrouves::AjoutDemande, this, &FichePrincipale::AjouteNonTrouves);

  // Client area at its design size, centred on the screen.
  resize(DessinFichePrincipale::LargeurClient, DessinFichePrincipale::HauteurClient);
  if (const QScreen* ecran = screen()) {
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), ecran->availableGeometry()).topLeft());
  }

  FormCreate();
  // The list as the window opens with it is the one closing compares with.
  travail_->ListeDeDepart();
  Verrouille(false);
  // The keyboard starts in the source pane.
  d_.MemoSrc->setFocus();
}

FichePrincipale::~FichePrincipale() = default;

void FichePrincipale::FormCreate() {
  // 1. The window always opens on the source base.
  d_.Onglets->setCurrentIndex(kOngletSource);
  // 2. The program's folder.
  cheminAppli_ = AvecSeparateurFinal(cheminAppli_.isEmpty() ? CheminAppliExecutable() : cheminAppli_);
  // 3. A start-up list file (the personal one first) replaces the built-in
  // list. When it cannot be read the failure is shown, naming the file, and
  // the built-in list stays.
  IndiqueListe(OrigineListe::Integree, QString());
  if (const QString fichier = FichierDemarrage(cheminAppli_); !fichier.isEmpty()) {
    RapportDemarrage rapport(*rapport_, fichier);
    if (Execute(rapport, [&] { RemplaceParFichier(*d_.MemoLirand, fichier); })) {
      IndiqueListe(OrigineListe::Demarrage, fichier);
    }
  }
  // 4. The position box.
  d_.CBPosPrenom->addItems(ItemsPosition());
  d_.CBPosPrenom->setCurrentIndex(0);
  // 5. The list in list order.
  Execute(*rapport_, [&] { lirand::TrieListeDemarrage(*d_.MemoLirand, Ordre()); });
}

const lirand::OrdreListe& FichePrincipale::Ordre() {
  if (!ordre_) ordre_ = std::make_unique<lirand::OrdreListe>();
  return *ordre_;
}

const lirand::ModeleAccents* FichePrincipale::Modele() {
  if (!modeleLu_) {
    modeleLu_ = true;
    try {
      modele_ = std::make_unique<lirand::ModeleAccents>(lirand::ModeleAccents::Charge(VersChemin(fichierModele_)));
    } catch (const lirand::Erreur& e) {
      etatModele_ = QString::fromStdU16String(e.Message()) + QStringLiteral("\u00A0: pas de suggestion.");
      return nullptr;
    }
    // The extended list's own spellings before the model's guesses; without
    // it, the model alone, which was learned from it.
    try {
      lirand::MemoireLignes etendue;
      lirand::ChargeListeDemarrage(etendue, VersChemin(listeEtendue_), Ordre());
      modele_->FixeConnus(lirand::CopieNoms(etendue));
    } catch (const lirand::Erreur&) {
    }
  }
  return modele_.get();
}

void FichePrincipale::Verrouille(bool enCours) {
  enCours_ = enCours;
  for (QPushButton* b : {d_.BtnCharger, d_.BtnGenere}) b->setEnabled(!enCours);
  for (QAction* a : {d_.MenuChargerListe, d_.MenuListeEtendue, d_.MenuSauverListe, d_.MenuTrierListe,
                     d_.MenuSauvegarderBase}) {
    a->setEnabled(!enCours);
  }
  for (PanneauTexte* p : {d_.MemoSrc, d_.MemoLirand, d_.MemoDst}) p->setReadOnly(enCours);
  for (PanneauTexte* p : {d_.MemoSrc, d_.MemoLirand}) p->AccepteFichiers(!enCours);
  nonTrouves_->Verrouille(enCours);
}

QString FichePrincipale::Etat() const { return d_.LigneEtat->text(); }

void FichePrincipale::FixeEtat(const QString& texte) {
  d_.LigneEtat->setText(texte);
  QAccessibleEvent changement(d_.LigneEtat, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changement);
}

QString FichePrincipale::DossierDe(const PanneauTexte* panneau) const {
  const QString& fichier = panneau == d_.MemoSrc      ? fichierSource_
                           : panneau == d_.MemoLirand ? fichierListe_
                                                      : fichierDestination_;
  return fichier.isEmpty() ? QString() : QFileInfo(fichier).absolutePath();
}

void FichePrincipale::BtnChargerClick() {
  if (enCours_) return;
  const std::optional<QString> chemin = dialogues_.Ouvre(kFiltreBase, kExtensionBase, DossierDe(d_.MemoSrc));
  if (chemin) ChargeBase(*chemin);
}

void FichePrincipale::ChargeBase(const QString& chemin) {
  if (enCours_) return;
  if (!Execute(*rapport_, [&] { RemplaceParFichier(*d_.MemoSrc, chemin); })) return;
  fichierSource_ = chemin;
  setWindowTitle(kTitreBase.arg(QFileInfo(chemin).fileName()));
  FixeEtat(aide_->ApresChargement(*d_.MemoSrc));
}

void FichePrincipale::ChargeListe(const QString& chemin) {
  if (enCours_) return;
  if (!Execute(*rapport_, [&] { RemplaceParFichier(*d_.MemoLirand, chemin); })) return;
  fichierListe_ = chemin;
  IndiqueListe(chemin == listeEtendue_ ? OrigineListe::Etendue : OrigineListe::Fichier, chemin);
}

void FichePrincipale::IndiqueListe(OrigineListe origine, const QString& fichier) {
  d_.Onglets->setTabToolTip(kOngletLirand, TexteListeEnCours(origine, fichier));
}

void FichePrincipale::BtnGenereClick() {
  if (enCours_ || d_.MemoSrc->Nombre() == 0) return;
  const lirand::ParametresGeneration parametres{
      lirand::SeparateurDeChoix(d_.CBSep->currentIndex()), d_.CBPosPrenom->currentIndex() + 1,
      d_.MenuMajusculesAccentuees->isChecked() ? lirand::Majuscules::Accentuees : lirand::Majuscules::SansAccent};
  // The panes stay read-only during the run, so the lookup may read a copy
  // of the list held in memory.
  const lirand::VecteurNoms listeNoms = lirand::CopieNoms(*d_.MemoLirand);

  FixeEtat(QString());
  lirand::FinGeneration fin = lirand::FinGeneration::Rien;
  long long enregistrements = 0;
  long long nonTrouves = 0;
  // Every part not found, counted in the spelling the destination shows.
  lirand::batch::CompteurNonTrouves manquees(true, parametres.majuscules);
  {
    Verrou verrou(*this);
    // Room for the destination at once: about the source and a name a line.
    d_.MemoDst->Vide();
    d_.MemoDst->Prevoit(d_.MemoSrc->TailleOctets() + static_cast<std::size_t>(d_.MemoSrc->Nombre()) * kOctetsAjoutesParLigne);
    SuiviFenetre suivi(*d_.Jauge, *d_.MemoDst, *d_.Onglets, fermeture_, intervallePassageMs_);
    Execute(*rapport_,
            [&] { fin = lirand::Genere(*d_.MemoSrc, *d_.MemoDst, listeNoms, parametres, suivi, &manquees); });
    d_.MemoDst->Publie();
    enregistrements = suivi.Enregistrements();
    nonTrouves = suivi.NonTrouves();
  }
  if (fermerApresExecution_) {
    // The window was closed during the run, which stopped for it: the close
    // goes on now, with its question.
    fermerApresExecution_ = false;
    fermeture_ = false;
    close();
    return;
  }
  if (fin != lirand::FinGeneration::Terminee) return;
  travail_->DestinationGeneree();
  FixeEtat(TexteBilanGeneration(enregistrements, nonTrouves));
  std::vector<std::pair<lirand::Texte, long long>> parties;
  for (const auto& [partie, nombre] : manquees.Classement(Ordre())) parties.emplace_back(partie, nombre);
  const lirand::ModeleAccents* modele = Modele();
  nonTrouves_->Montre(std::move(parties), modele, lirand::ModeleAccents::kSeuilDefaut, etatModele_);
  if (isVisible()) d_.MemoDst->setFocus();
}

void FichePrincipale::AjouteNonTrouves(const std::vector<lirand::Texte>& orthographes) {
  if (enCours_) return;
  // The personal list first: when it cannot be written, the pane is left
  // as it was and the spellings stay ticked for another try.
  Execute(*rapport_, [&] {
    const std::filesystem::path fichier =
        lirand::AjouteAListePersonnelle(orthographes, Ordre(), VersChemin(cheminAppli_));
    lirand::AjouteALaListe(*d_.MemoLirand, orthographes, Ordre());
    nonTrouves_->MarqueAjoutees(orthographes, CheminQt(fichier));
  });
}

bool FichePrincipale::SauveDestination() {
  if (enCours_) return false;
  QString dossier = DossierDe(d_.MemoDst);
  if (dossier.isEmpty()) dossier = DossierDe(d_.MemoSrc);
  const std::optional<QString> chemin = dialogues_.Enregistre(kFiltreBase, kExtensionBase, QString(), dossier);
  if (!chemin) return false;
  if (!Execute(*rapport_, [&] { SauveListe(*d_.MemoDst, *chemin); })) return false;
  fichierDestination_ = *chemin;
  travail_->DestinationEnregistree();
  return true;
}

void FichePrincipale::MenuSauvegarderBaseClick() { SauveDestination(); }

void FichePrincipale::MenuChargerListeClick() {
  if (enCours_) return;
  const std::optional<QString> chemin = dialogues_.Ouvre(kFiltreListe, kExtensionListe, DossierDe(d_.MemoLirand));
  if (chemin) ChargeListe(*chemin);
}

void FichePrincipale::MenuListeEtendueClick() {
  if (enCours_) return;
  ChargeListe(listeEtendue_);
}

void FichePrincipale::MenuMajusculesAccentueesClick(bool coche) {
  reglages_->setValue(kReglageMajuscules, coche);
  reglages_->sync();
}

bool FichePrincipale::SauveListeDansFichier() {
  if (enCours_) return false;
  // Lirand.txt in the personal folder, wherever the list came from.
  const std::optional<QString> chemin =
      dialogues_.Enregistre(kFiltreListe, kExtensionListe, kNomListeProposee, DossierSauvegardeListe(cheminAppli_));
  if (!chemin) return false;
  if (!Execute(*rapport_, [&] { SauveListe(*d_.MemoLirand, *chemin); })) return false;
  fichierListe_ = *chemin;
  travail_->ListeEnregistree();
  return true;
}

void FichePrincipale::MenuSauverListeClick() { SauveListeDansFichier(); }

void FichePrincipale::MenuTrierListeClick() {
  if (enCours_) return;
  Execute(*rapport_, [&] { lirand::TrieListeCommande(*d_.MemoLirand, Ordre()); });
}

void FichePrincipale::BtnAProposClick() {
  if (aPropos_) aPropos_();
}

void FichePrincipale::closeEvent(QCloseEvent* e) {
  // A run under way stops at its next line; the close goes on after it.
  if (enCours_) {
    fermeture_ = true;
    fermerApresExecution_ = true;
    e->ignore();
    return;
  }
  e->setAccepted(travail_->PeutFermer(*question_, [this] { return SauveDestination(); },
                                      [this] { return SauveListeDansFichier(); }));
}
