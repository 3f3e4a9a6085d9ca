#include "ui/dessinfiche.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "namelist/listedemarrage.h"
#include "ui/apropos/icones.h"
#include "ui/descriptions.h"
#include "ui/panneautexte.h"

void BarreAncree::AncreADroite(QWidget* w, int distance) {
  ancres_.push_back({w, distance});
  w->move(width() - distance - w->width(), w->y());
}

QSize BarreAncree::minimumSizeHint() const {
  // The gap between the position box and the generate button at design size.
  constexpr int kEcart = 4;
  int gauche = 0;
  int droite = 0;
  for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto ancre = std::find_if(ancres_.begin(), ancres_.end(), [w](const Ancre& a) { return a.w == w; });
    if (ancre != ancres_.end()) {
      droite = std::max(droite, ancre->distance + w->width());
    } else if (!w->isHidden()) {
      gauche = std::max(gauche, w->x() + w->width());
    }
  }
  return {gauche + kEcart + droite, QFrame::minimumSizeHint().height()};
}

void BarreAncree::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  for (const Ancre& a : ancres_) a.w->move(width() - a.distance - a.w->width(), a.w->y());
}

namespace {

constexpr int kLargeur = 608;
constexpr int kHauteurBarre = 22;
constexpr int kHauteurJauge = 16;

enum Icone { kBase = 0, kPersonnes = 1, kSauver = 2, kAide = 3, kCharger = 4, kBaseReglage = 5, kReglage = 6 };

QFont Police(const QStringList& familles, int points) {
  QFont f;
  f.setFamilies(familles);
  f.setPointSize(points);
  return f;
}

// The window's font: MS Sans Serif 8 pt where it exists, else a metric
// double of Arial.
QFont PoliceFiche() {
  return Police({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, 8);
}

// The bottom bar's controls stand at fixed places sized for MS Sans Serif
// 8 pt; a narrow face at 9 pt is as tall and its captions fit those places.
QFont PoliceBarre() {
  return Police({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                 QStringLiteral("Liberation Sans")},
                9);
}

PanneauTexte* Onglet(QTabWidget* onglets, QWidget*& page, const char* nomPage, const char* nomPanneau,
                     const QString& titre, int icone) {
  page = new QWidget(onglets);
  page->setObjectName(QLatin1String(nomPage));
  auto* disposition = new QVBoxLayout(page);
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* panneau = new PanneauTexte(page);
  panneau->setObjectName(QLatin1String(nomPanneau));
  disposition->addWidget(panneau);
  onglets->addTab(page, lirand::IconeLirand(icone), titre);
  return panneau;
}

template <typename W>
W* Place(W* w, const char* nom, int x, int y, int largeur, int hauteur) {
  w->setObjectName(QLatin1String(nom));
  w->setGeometry(x, y, largeur, hauteur);
  return w;
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, int x) {
  auto* l = new QLabel(texte, parent);
  l->setObjectName(QLatin1String(nom));
  l->adjustSize();
  l->move(x, 4);
  return l;
}

QAction* Element(QMenu* menu, const char* nom, const QString& texte, int icone) {
  QAction* a = menu->addAction(lirand::IconeLirand(icone), texte);
  a->setObjectName(QLatin1String(nom));
  return a;
}

}  // namespace

void DessinFichePrincipale::Construit(QWidget* fiche) {
  fiche->setFont(PoliceFiche());

  auto* disposition = new QVBoxLayout(fiche);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);

  Onglets = new QTabWidget(fiche);
  Onglets->setObjectName(QStringLiteral("Onglets"));
  Onglets->tabBar()->setFont(Police({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}, 8));
  MemoSrc = Onglet(Onglets, OngletSource, "OngletSource", "MemoSrc", QStringLiteral("Base CSV source"), kBase);
  MemoLirand = Onglet(Onglets, OngletLirand, "OngletLirand", "MemoLirand",
                      QStringLiteral("Liste des prénoms accentués"), kPersonnes);
  MemoDst = Onglet(Onglets, OngletDestination, "OngletDestination", "MemoDst",
                   QStringLiteral("Base CSV Destination"), kBase);
  disposition->addWidget(Onglets, 1);

  // The built-in list, in its stored order.
  lirand::PlaceListeIntegree(*MemoLirand);

  AdvPanel1 = new BarreAncree(fiche);
  AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
  AdvPanel1->setFrameShape(QFrame::NoFrame);
  AdvPanel1->setFixedHeight(kHauteurBarre);
  AdvPanel1->resize(kLargeur, kHauteurBarre);
  AdvPanel1->setStyleSheet(QStringLiteral(
      "#AdvPanel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF5FF, stop:1 #C4DBF7); }"
      // A box's list drops below it and shows its visible items at most,
      // rather than covering the screen's height around the current item.
      "QComboBox { combobox-popup: 0; }"));
  BtnCharger = Place(new QPushButton(lirand::IconeLirand(kBase), QStringLiteral("&Charger une base"), AdvPanel1),
                     "BtnCharger", 0, 0, 116, 21);
  // Each label's access letter takes the keyboard to its box, also out of a
  // pane, where Tab is a character.
  Label2 = Etiquette(AdvPanel1, "Label2", QStringLiteral("&Séparateur"), 120);
  CBSep = Place(new QComboBox(AdvPanel1), "CBSep", 176, 0, 89, 22);
  Label2->setBuddy(CBSep);
  CBSep->addItems({QStringLiteral("Point virgule"), QStringLiteral("Virgule"), QStringLiteral("Tabulation")});
  CBSep->setCurrentIndex(0);
  Label1 = Etiquette(AdvPanel1, "Label1", QStringLiteral("&Position du prénom"), 268);
  CBPosPrenom = Place(new QComboBox(AdvPanel1), "CBPosPrenom", 362, 0, 100, 22);
  Label1->setBuddy(CBPosPrenom);
  CBPosPrenom->setMaxVisibleItems(20);
  BtnGenere = Place(
      new QPushButton(lirand::IconeLirand(kBaseReglage), QStringLiteral("&Générer la base"), AdvPanel1),
      "BtnGenere", 466, 0, 116, 21);
  BtnAPropos = Place(new QPushButton(lirand::IconeLirand(kAide), QString(), AdvPanel1), "BtnAPropos", 582, 0, 25, 21);
  AdvPanel1->AncreADroite(BtnGenere, kLargeur - 466 - 116);
  AdvPanel1->AncreADroite(BtnAPropos, kLargeur - 582 - 25);
  for (QPushButton* b : {BtnCharger, BtnGenere, BtnAPropos}) {
    b->setIconSize(QSize(16, 16));
    b->setAutoDefault(false);
  }
  // Set on each control: the bar's style sheet stops the font's propagation.
  for (QWidget* w : AdvPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setFont(PoliceBarre());
  Label1->adjustSize();
  Label2->adjustSize();
  disposition->addWidget(AdvPanel1);

  ProgressBar1 = new QProgressBar(fiche);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setFixedHeight(kHauteurJauge);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(true);
  ProgressBar1->setFormat(QStringLiteral("%p%"));
  ProgressBar1->setAlignment(Qt::AlignCenter);
  disposition->addWidget(ProgressBar1);

  PopUpLirand = new QMenu(fiche);
  PopUpLirand->setObjectName(QStringLiteral("PopUpLirand"));
  MenuItem1 = Element(PopUpLirand, "MenuItem1", QStringLiteral("&Charger une liste de prénoms"), kCharger);
  MenuListeEtendue = Element(PopUpLirand, "MenuListeEtendue", QStringLiteral("Charger la liste &étendue"), kCharger);
  Sauverlalistedansunfichiertexte1 = Element(PopUpLirand, "Sauverlalistedansunfichiertexte1",
                                             QStringLiteral("&Sauver la liste dans un fichier texte"), kSauver);
  N1 = PopUpLirand->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  rier1 = Element(PopUpLirand, "rier1", QStringLiteral("&Trier la liste par ordre alphabétique"), kReglage);
  N2 = PopUpLirand->addSeparator();
  N2->setObjectName(QStringLiteral("N2"));
  MenuMajusculesAccentuees = PopUpLirand->addAction(QStringLiteral("&Majuscules accentuées"));
  MenuMajusculesAccentuees->setObjectName(QStringLiteral("MenuMajusculesAccentuees"));
  MenuMajusculesAccentuees->setCheckable(true);
  MemoLirand->FixeMenu(PopUpLirand);

  AdvPopupMenu1 = new QMenu(fiche);
  AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
  SauvegarderlabaseCSV1 = Element(AdvPopupMenu1, "SauvegarderlabaseCSV1", QStringLiteral("&Sauvegarder la base"), kSauver);
  MemoDst->FixeMenu(AdvPopupMenu1);

  DecritControles(*this);
  Onglets->setCurrentIndex(1);
}
