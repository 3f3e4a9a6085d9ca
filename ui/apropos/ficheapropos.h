#pragma once

#include <QDialog>
#include <QPoint>
#include <QUrl>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

class PanneauHtml;

// The About window: the logo, the version, and the distribution and support addresses as links.
// Frameless and modal; created once, hidden, and shown again and again by Montre. Its close
// button and Escape close it; Tab reaches the two links, which Enter or Space opens.
class FicheAPropos : public QDialog {
  Q_OBJECT

 public:
  // Client area at 96 dots per inch.
  static constexpr int Largeur = 334;
  static constexpr int Hauteur = 323;

  explicit FicheAPropos(QWidget* parent = nullptr);

  // Shows the window modally and returns when it has been closed. The first time it is centred
  // over `principale` (kept within the desktop's left and top edges); later showings put it at
  // that same place, wherever the main window has moved since.
  int Montre(QWidget* principale);

  // Replaces what opens a link's target (by default, the desktop's handler for it).
  // Its outcome is not checked: a link that cannot be opened is silently ignored.
  void FixeOuvreurLiens(std::function<void(const QUrl&)> ouvreur);

  // The controls, whose object names are their design names: "Panel1", "Image2", "BtnFermer".
  PanneauHtml* Panneau() const { return panneau_; }
  QLabel* Logo() const { return logo_; }
  QPushButton* BtnFermer() const { return btnFermer_; }

 protected:
  void keyPressEvent(QKeyEvent* evenement) override;

 private slots:
  void BtnFermerClick();
  void PanneauLienPresse(const QString& cible);

 private:
  void FormCreate();

  PanneauHtml* panneau_;
  QLabel* logo_;
  QPushButton* btnFermer_;
  std::function<void(const QUrl&)> ouvreurLiens_;
  std::optional<QPoint> place_;
};
