#include "ui/ficheprincipale.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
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
#include "ui/demarrage.h"
#include "ui/listeicones.h"
#include "ui/nontrouves/ongletnontrouves.h"
#include "ui/operations.h"
#include "ui/panneautexte.h"
#include "ui/rapporterreur.h"
#include "ui/suivifenetre.h"

namespace {

const QString kTitre = QStringLiteral(":: Orvy Lirand :: Outil de mise en forme des prénoms");
const QString kFiltreBase = QStringLiteral("Fichiers CSV|*.CSV|Fichiers Texte|*.TXT|Tous|*.*");
const QString kFiltreListe = QStringLiteral("Fichiers Texte|*.TXT|Tous|*.*");
const QString kExtensionBase = QStringLiteral("CSV");
const QString kExtensionListe = QStringLiteral("TXT");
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
      intervallePassageMs_(env.intervallePassageMs) {
  setObjectName(QStringLiteral("FichePrincipale"));
  setWindowTitle(kTitre);
  d_.Construit(this);
  nonTrouves_ = new OngletNonTrouves(d_.Onglets);
  d_.Onglets->insertTab(kOngletNonTrouves, nonTrouves_, IconeLirand(kIconePersonnes),
                        QStringLiteral("Prénoms non trouvés"));
  d_.MemoLirand->setToolTip(BulleListe());

  connect(d_.BtnCharger, &QPushButton::clicked, this, &FichePrincipale::BtnChargerClick);
  connect(d_.BtnGenere, &QPushButton::clicked, this, &FichePrincipale::BtnGenereClick);
  connect(d_.BtnAPropos, &QPushButton::clicked, this, &FichePrincipale::BtnAProposClick);
  connect(d_.MenuSauvegarderBase, &QAction::triggered, this, &FichePrincipale::MenuSauvegarderBaseClick);
  connect(d_.MenuChargerListe, &QAction::triggered, this, &FichePrincipale::MenuChargerListeClick);
  connect(d_.MenuListeEtendue, &QAction::triggered, this, &FichePrincipale::MenuListeEtendueClick);
  d_.MenuMajusculesAccentuees->setChecked(reglages_->value(kReglageMajuscules, false).toBool());
  connect(d_.MenuMajusculesAccentuees, &QAction::triggered, this, &FichePrincipale::MenuMajusculesAccentueesClick);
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

void FichePrincipale::BtnChargerClick() {
  if (enCours_) return;
  const std::optional<QString> chemin = dialogues_.Ouvre(kFiltreBase, kExtensionBase);
  if (chemin) ChargeBase(*chemin);
}

void FichePrincipale::ChargeBase(const QString& chemin) {
  if (enCours_) return;
  Execute(*rapport_, [&] { RemplaceParFichier(*d_.MemoSrc, chemin); });
}

void FichePrincipale::ChargeListe(const QString& chemin) {
  if (enCours_) return;
  const bool etendue = chemin == listeEtendue_;
  // A load that fails leaves the pane emptied: the list is then the file's.
  IndiqueListe(etendue ? OrigineListe::Etendue : OrigineListe::Fichier, chemin);
  Execute(*rapport_, [&] { RemplaceParFichier(*d_.MemoLirand, chemin); });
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

  Verrou verrou(*this);
  // Room for the destination at once: about the source and a name a line.
  d_.MemoDst->Vide();
  d_.MemoDst->Prevoit(d_.MemoSrc->Octets() + static_cast<std::size_t>(d_.MemoSrc->Nombre()) * kOctetsAjoutesParLigne);
  SuiviFenetre suivi(*d_.Jauge, *d_.MemoDst, *d_.Onglets, fermeture_, intervallePassageMs_);
  // Every part not found, counted in the spelling the destination shows.
  lirand::batch::CompteurNonTrouves manquees(true, parametres.majuscules);
  lirand::FinGeneration fin = lirand::FinGeneration::Rien;
  Execute(*rapport_, [&] { fin = lirand::Genere(*d_.MemoSrc, *d_.MemoDst, listeNoms, parametres, suivi, &manquees); });
  d_.MemoDst->Publie();
  if (fin == lirand::FinGeneration::Terminee) {
    std::vector<std::pair<lirand::Texte, long long>> parties;
    for (const auto& [partie, nombre] : manquees.Classement(Ordre())) parties.emplace_back(partie, nombre);
    const lirand::ModeleAccents* modele = Modele();
    nonTrouves_->Montre(std::move(parties), modele, lirand::ModeleAccents::kSeuilDefaut, etatModele_);
  }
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

void FichePrincipale::MenuSauvegarderBaseClick() {
  if (enCours_) return;
  const std::optional<QString> chemin = dialogues_.Enregistre(kFiltreBase, kExtensionBase, QString(), QString());
  if (!chemin) return;
  Execute(*rapport_, [&] { SauveListe(*d_.MemoDst, *chemin); });
}

void FichePrincipale::MenuChargerListeClick() {
  if (enCours_) return;
  const std::optional<QString> chemin = dialogues_.Ouvre(kFiltreListe, kExtensionListe);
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

void FichePrincipale::MenuSauverListeClick() {
  if (enCours_) return;
  const std::optional<QString> chemin =
      dialogues_.Enregistre(kFiltreListe, kExtensionListe, kNomListeProposee, DossierSauvegardeListe(cheminAppli_));
  if (!chemin) return;
  Execute(*rapport_, [&] { SauveListe(*d_.MemoLirand, *chemin); });
}

void FichePrincipale::MenuTrierListeClick() {
  if (enCours_) return;
  Execute(*rapport_, [&] { lirand::TrieListeCommande(*d_.MemoLirand, Ordre()); });
}

void FichePrincipale::BtnAProposClick() {
  if (aPropos_) aPropos_();
}

void FichePrincipale::closeEvent(QCloseEvent* e) {
  // Closing ends the program at once, nothing saved or asked; a run under way
  // stops at its next line.
  if (enCours_) fermeture_ = true;
  e->accept();
}
