/*
 * Lays out the main window: a tab widget holding three text panes, a status strip with a check box
 * and a label, a bottom bar whose controls sit at fixed coordinates, a progress gauge, and the
 * pop-up menus of the list and destination panes. BarreAncree keeps chosen children at a fixed
 * distance from its right edge as it is resized, and reports a minimum width that keeps them clear
 * of the others. Construit fills the public members and ends by giving them accessible names.
 */
#include "ui/dessinfiche.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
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
#include "ui/commun/dessinsvg.h"
#include "ui/commun/police.h"
#include "ui/descriptions.h"
#include "ui/listeicones.h"
#include "ui/panneautexte.h"

// The distance is measured at the bar's current width, so the bar must already have its design
// width and the widget its place. For example, if the bar were 620 wide, a button at x 582 and 25
// wide would be kept 13 pixels from the right edge.
void BarreAncree::AncreADroite(QWidget* w) { ancres_.push_back({w, width() - w->x() - w->width()}); }

QSize BarreAncree::minimumSizeHint() const {
  // The gap between the position box and the generate button at design size.
  constexpr int kEcart = 4;
  // With the design places, the left part ends at the position box, 362 + 100 = 462, when no label
  // reaches past it. The right part is the generate button's distance plus its 116 pixels, which
  // equals the bar's width minus 466. Adding the 4-pixel gap gives back exactly the design width.
  int gauche = 0;
  int droite = 0;
  for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const auto ancre = std::find_if(ancres_.begin(), ancres_.end(), [w](const Ancre& a) { return a.w == w; });
    // Anchored children count even when hidden, while unanchored ones count only when shown.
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
  // Only the x changes, so each anchored child keeps its own y and width.
  for (const Ancre& a : ancres_) a.w->move(width() - a.distance - a.w->width(), a.w->y());
}

namespace {

constexpr int kHauteurBarre = 22;
constexpr int kHauteurJauge = 16;

// Builds one tab: a page parented to the tab widget and returned through `page`. The page has a
// margin-less layout whose only widget is the pane, and it is inserted at `index` with its icon
// and caption.
PanneauTexte* Onglet(QTabWidget* onglets, IndexOnglet index, QWidget*& page, const char* nomPage,
                     const char* nomPanneau, const QString& titre, int icone) {
  page = new QWidget(onglets);
  page->setObjectName(QLatin1String(nomPage));
  auto* disposition = new QVBoxLayout(page);
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* panneau = new PanneauTexte(page);
  panneau->setObjectName(QLatin1String(nomPanneau));
  disposition->addWidget(panneau);
  onglets->insertTab(index, page, IconeLirand(icone), titre);
  return panneau;
}

// Names a widget and places it in its parent's coordinates. It returns the widget with its own
// type so the caller can store it in a typed member.
template <typename W>
W* Place(W* w, const char* nom, int x, int y, int largeur, int hauteur) {
  w->setObjectName(QLatin1String(nom));
  w->setGeometry(x, y, largeur, hauteur);
  return w;
}

// The label takes the size of its text in its current font, then sits 4 pixels down at `x`.
QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, int x) {
  auto* l = new QLabel(texte, parent);
  l->setObjectName(QLatin1String(nom));
  l->adjustSize();
  l->move(x, 4);
  return l;
}

QAction* Element(QMenu* menu, const char* nom, const QString& texte, int icone) {
  QAction* a = menu->addAction(IconeLirand(icone), texte);
  a->setObjectName(QLatin1String(nom));
  return a;
}

}  // namespace

void DessinFichePrincipale::Construit(QWidget* fiche) {
  // Set first, so every child created below inherits it unless given a font of its own.
  fiche->setFont(PoliceFenetre());

  auto* disposition = new QVBoxLayout(fiche);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->setSpacing(0);

  Onglets = new QTabWidget(fiche);
  Onglets->setObjectName(QStringLiteral("Onglets"));
  Onglets->tabBar()->setFont(PoliceOnglets());
  MemoSrc = Onglet(Onglets, kOngletSource, OngletSource, "OngletSource", "MemoSrc",
                   QStringLiteral("Base CSV source"), kIconeBase);
  MemoLirand = Onglet(Onglets, kOngletLirand, OngletLirand, "OngletLirand", "MemoLirand",
                      QStringLiteral("Liste des prénoms accentués"), kIconePersonnes);
  MemoDst = Onglet(Onglets, kOngletDestination, OngletDestination, "OngletDestination", "MemoDst",
                   QStringLiteral("Base CSV Destination"), kIconeBase);
  disposition->addWidget(Onglets, 1);

  // The built-in list, in its stored order.
  lirand::PlaceListeIntegree(*MemoLirand);

  // The status line, between the tabs and the bar, which stays docked just
  // above the gauge.
  BarreEtat = new QWidget(fiche);
  BarreEtat->setObjectName(QStringLiteral("BarreEtat"));
  BarreEtat->setFixedHeight(HauteurEtat);
  auto* ligne = new QHBoxLayout(BarreEtat);
  ligne->setContentsMargins(4, 0, 4, 0);
  ligne->setSpacing(12);
  CaseMajuscules = new QCheckBox(QStringLiteral("&Majuscules accentuées"), BarreEtat);
  CaseMajuscules->setObjectName(QStringLiteral("CaseMajuscules"));
  CaseMajuscules->setFont(PoliceBarre());
  ligne->addWidget(CaseMajuscules);
  LigneEtat = new QLabel(BarreEtat);
  LigneEtat->setObjectName(QStringLiteral("LigneEtat"));
  LigneEtat->setFont(PoliceBarre());
  ligne->addWidget(LigneEtat, 1);
  disposition->addWidget(BarreEtat);

  BarreBas = new BarreAncree(fiche);
  // The style sheet below selects the bar by this object name, so renaming it loses the gradient.
  BarreBas->setObjectName(QStringLiteral("AdvPanel1"));
  BarreBas->setFrameShape(QFrame::NoFrame);
  BarreBas->setFixedHeight(kHauteurBarre);
  // The design width is needed before AncreADroite below measures each anchored button's distance.
  BarreBas->resize(LargeurClient, kHauteurBarre);
  BarreBas->setStyleSheet(QStringLiteral(
      "#AdvPanel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EEF5FF, stop:1 #C4DBF7); }"
      // A box's list drops below it and shows its visible items at most,
      // rather than covering the screen's height around the current item.
      "QComboBox { combobox-popup: 0; }"));
  BtnCharger = Place(new QPushButton(IconeLirand(kIconeBase), QStringLiteral("&Charger une base"), BarreBas),
                     "BtnCharger", 0, 0, 116, 21);
  // Each label's access letter takes the keyboard to its box, also out of a
  // pane, where Tab is a character.
  LabelSep = Etiquette(BarreBas, "Label2", QStringLiteral("&Séparateur"), 120);
  CBSep = Place(new QComboBox(BarreBas), "CBSep", 176, 0, 89, 22);
  LabelSep->setBuddy(CBSep);
  CBSep->addItems({QStringLiteral("Point virgule"), QStringLiteral("Virgule"), QStringLiteral("Tabulation")});
  CBSep->setCurrentIndex(0);
  LabelPosPrenom = Etiquette(BarreBas, "Label1", QStringLiteral("&Position du prénom"), 268);
  CBPosPrenom = Place(new QComboBox(BarreBas), "CBPosPrenom", 362, 0, 100, 22);
  LabelPosPrenom->setBuddy(CBPosPrenom);
  // With combobox-popup: 0, the list shows at most 20 position items at a time.
  CBPosPrenom->setMaxVisibleItems(20);
  BtnGenere = Place(
      new QPushButton(IconeLirand(kIconeBaseReglage), QStringLiteral("&Générer la base"), BarreBas),
      "BtnGenere", 466, 0, 116, 21);
  BtnAPropos = Place(new QPushButton(IconeLirand(kIconeAide), QString(), BarreBas), "BtnAPropos", 582, 0, 25, 21);
  BarreBas->AncreADroite(BtnGenere);
  BarreBas->AncreADroite(BtnAPropos);
  for (QPushButton* b : {BtnCharger, BtnGenere, BtnAPropos}) {
    b->setIconSize(kTailleIcone);
    b->setAutoDefault(false);
  }
  // Set on each control: the bar's style sheet stops the font's propagation.
  for (QWidget* w : BarreBas->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setFont(PoliceBarre());
  // Sized again because the bar's font replaced the window font they were first measured in.
  LabelPosPrenom->adjustSize();
  LabelSep->adjustSize();
  disposition->addWidget(BarreBas);

  Jauge = new QProgressBar(fiche);
  Jauge->setObjectName(QStringLiteral("ProgressBar1"));
  Jauge->setFixedHeight(kHauteurJauge);
  // The gauge reads 0 to 100 and shows its value followed by a percent sign.
  Jauge->setRange(0, 100);
  Jauge->setValue(0);
  Jauge->setTextVisible(true);
  Jauge->setFormat(QStringLiteral("%p%"));
  Jauge->setAlignment(Qt::AlignCenter);
  disposition->addWidget(Jauge);


  PopUpLirand = new QMenu(fiche);
  PopUpLirand->setObjectName(QStringLiteral("PopUpLirand"));
  MenuChargerListe =
      Element(PopUpLirand, "MenuItem1", QStringLiteral("&Charger une liste de prénoms"), kIconeCharger);
  MenuListeEtendue = Element(PopUpLirand, "MenuListeEtendue", QStringLiteral("Charger la liste &étendue"), kIconeCharger);
  MenuSauverListe = Element(PopUpLirand, "Sauverlalistedansunfichiertexte1",
                            QStringLiteral("&Sauver la liste dans un fichier texte"), kIconeSauver);
  SeparateurTri = PopUpLirand->addSeparator();
  SeparateurTri->setObjectName(QStringLiteral("N1"));
  MenuTrierListe =
      Element(PopUpLirand, "rier1", QStringLiteral("&Trier la liste par ordre alphabétique"), kIconeReglage);
  SeparateurMajuscules = PopUpLirand->addSeparator();
  SeparateurMajuscules->setObjectName(QStringLiteral("N2"));
  MenuMajusculesAccentuees = PopUpLirand->addAction(QStringLiteral("&Majuscules accentuées"));
  MenuMajusculesAccentuees->setObjectName(QStringLiteral("MenuMajusculesAccentuees"));
  // The only checkable item of the menu, and the only one without an icon.
  MenuMajusculesAccentuees->setCheckable(true);
  // The menu has the window as parent, and the pane is handed a pointer to it.
  MemoLirand->FixeMenu(PopUpLirand);

  PopUpDestination = new QMenu(fiche);
  PopUpDestination->setObjectName(QStringLiteral("AdvPopupMenu1"));
  MenuSauvegarderBase =
      Element(PopUpDestination, "SauvegarderlabaseCSV1", QStringLiteral("&Sauvegarder la base"), kIconeSauver);
  MemoDst->FixeMenu(PopUpDestination);

  // Runs last because it reads the captions of the tabs, labels and buttons created above and
  // dereferences every described member.
  DecritControles(*this);
  // The window opens on the list of names.
  Onglets->setCurrentIndex(kOngletLirand);
}
