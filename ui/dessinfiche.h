#pragma once
// The controls of the main window as it is designed: their names, kinds,
// captions, icons, places and sizes. The window wires the commands to them.
#include <QFrame>

#include <vector>

class PanneauTexte;
class QAction;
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
  // Client area at 96 dots per inch, as designed.
  static constexpr int LargeurClient = 608;
  static constexpr int HauteurClient = 273;

  QTabWidget* Onglets = nullptr;
  QWidget* OngletSource = nullptr;
  QWidget* OngletLirand = nullptr;
  QWidget* OngletDestination = nullptr;
  PanneauTexte* MemoSrc = nullptr;
  PanneauTexte* MemoLirand = nullptr;
  PanneauTexte* MemoDst = nullptr;

  BarreAncree* AdvPanel1 = nullptr;
  QPushButton* BtnCharger = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* CBSep = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* CBPosPrenom = nullptr;
  QPushButton* BtnGenere = nullptr;
  QPushButton* BtnAPropos = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  QMenu* PopUpLirand = nullptr;
  QAction* MenuItem1 = nullptr;
  QAction* MenuListeEtendue = nullptr;
  QAction* Sauverlalistedansunfichiertexte1 = nullptr;
  QAction* N1 = nullptr;
  QAction* rier1 = nullptr;
  QAction* N2 = nullptr;
  QAction* MenuMajusculesAccentuees = nullptr;  // checkable
  QMenu* AdvPopupMenu1 = nullptr;
  QAction* SauvegarderlabaseCSV1 = nullptr;

  // Builds every control on `fiche` at its design size, the list tab active
  // and the list pane holding the built-in list in its stored order.
  void Construit(QWidget* fiche);
};
