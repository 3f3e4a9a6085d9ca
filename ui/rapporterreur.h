#pragma once
// The general error report: a failure that ends a command is shown in a
// message box captioned with the application's title, with a stop icon and
// one OK button. The box goes through `RapportErreur`, so that tests read the
// text without a modal box.
#include <QString>

#include <exception>

#include "conversion/erreur.h"

class QWidget;

// The failure's message with a period added when its last character's code
// is greater than that of the period.
QString TexteErreur(const QString& message);

class RapportErreur {
 public:
  virtual ~RapportErreur() = default;
  virtual void Montre(const QString& texte) = 0;
};

// The message box, modal over `parent`.
class BoiteErreur final : public RapportErreur {
 public:
  explicit BoiteErreur(QWidget* parent) : parent_(parent) {}
  void Montre(const QString& texte) override;

 private:
  QWidget* parent_;
};

// Runs a command; a failure ends it there and is reported. Returns whether
// the command ran to its end.
template <typename Commande>
bool Execute(RapportErreur& rapport, Commande&& commande) {
  try {
    commande();
    return true;
  } catch (const lirand::Erreur& e) {
    const lirand::Texte& m = e.Message();
    rapport.Montre(TexteErreur(QString::fromUtf16(m.data(), static_cast<qsizetype>(m.size()))));
  } catch (const std::exception& e) {
    rapport.Montre(TexteErreur(QString::fromLocal8Bit(e.what())));
  }
  return false;
}
