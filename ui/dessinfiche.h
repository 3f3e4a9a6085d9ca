#pragma once
// The controls of the main window as it is designed: their names, kinds,
// captions, icons, places and sizes. The window wires the commands to them.
//
// Each control's object name is its design name, by which tests, tools and
// style sheets find it ("MenuItem1", "AdvPanel1"); the members read by what
// the control is for (MenuChargerListe, BarreBas).
#include <QFrame>

#include <vector>

class PanneauTexte;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

// A bar whose controls stand at fixed places; those anchored to the right
// keep their distance to the right edge when the bar is resized. The bar is
// never narrower than its controls need to stand side by side, with a small
// gap between the two groups.
class BarreAncree : public QFrame {
 public:
  explicit BarreAncree(QWidget* parent = nullptr) : QFrame(parent) {}
  // `w` keeps the distance from its right edge to the bar's that it has now.
  void AncreADroite(QWidget* w);

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Ancre {
    QWidget* w;
    int distance;
  };
  std::vector<Ancre> ancres_;
};

// The tabs, by index.
enum IndexOnglet : int { kOngletSource = 0, kOngletLirand = 1, kOngletDestination = 2 };

struct DessinFichePrincipale {
  // Client area at 96 dots per inch, as designed, and the status line
  // between the tabs and the bar.
  static constexpr int HauteurEtat = 20;
  static constexpr int LargeurClient = 608;
  static constexpr int HauteurClient = 273 + HauteurEtat;

  QTabWidget* Onglets = nullptr;
  QWidget* OngletSource = nullptr;
  QWidget* OngletLirand = nullptr;
  QWidget* OngletDestination = nullptr;
  PanneauTexte* MemoSrc = nullptr;
  PanneauTexte* MemoLirand = nullptr;
  PanneauTexte* MemoDst = nullptr;

  BarreAncree* BarreBas = nullptr;
  QPushButton* BtnCharger = nullptr;
  QLabel* LabelSep = nullptr;
  QComboBox* CBSep = nullptr;
  QLabel* LabelPosPrenom = nullptr;
  QComboBox* CBPosPrenom = nullptr;
  QPushButton* BtnGenere = nullptr;
  QPushButton* BtnAPropos = nullptr;
  QProgressBar* Jauge = nullptr;
  // The status line: the capitals option, shown as the menu's item is, and
  // what the last command made.
  QWidget* BarreEtat = nullptr;
  QCheckBox* CaseMajuscules = nullptr;
  QLabel* LigneEtat = nullptr;

  QMenu* PopUpLirand = nullptr;
  QAction* MenuChargerListe = nullptr;
  QAction* MenuListeEtendue = nullptr;
  QAction* MenuSauverListe = nullptr;
  QAction* SeparateurTri = nullptr;
  QAction* MenuTrierListe = nullptr;
  QAction* SeparateurMajuscules = nullptr;
  QAction* MenuMajusculesAccentuees = nullptr;  // checkable
  QMenu* PopUpDestination = nullptr;
  QAction* MenuSauvegarderBase = nullptr;

  // Builds every control on `fiche` at its design size, the list tab active
  // and the list pane holding the built-in list in its stored order.
  void Construit(QWidget* fiche);
};
