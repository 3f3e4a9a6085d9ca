#pragma once
// Checks over the rows of a table that report every failing row by its name,
// not only the first: each row is checked in turn and what fails is recorded;
// the test then fails once, listing them all:
//
//   Ecarts ecarts;
//   for (...) ecarts.Compare(nom, obtenu, attendu);
//   QVERIFY2(ecarts.Aucun(), qPrintable(ecarts.Rapport()));
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

class Ecarts {
 public:
  // Records the row `nom` when `obtenu` differs from `attendu`.
  template <typename T>
  void Compare(const QString& nom, const T& obtenu, const T& attendu) {
    if (obtenu == attendu) return;
    ecarts_ << QStringLiteral("%1 : %2 au lieu de %3").arg(nom, Texte(obtenu), Texte(attendu));
  }

  // Records the row `nom` when `vrai` is false.
  void Verifie(const QString& nom, bool vrai) {
    if (!vrai) ecarts_ << nom;
  }

  bool Aucun() const { return ecarts_.isEmpty(); }
  // The failing rows, one a line.
  QString Rapport() const { return QLatin1Char('\n') + ecarts_.join(QLatin1Char('\n')); }

 private:
  template <typename T>
  static QString Texte(const T& valeur) {
    const std::unique_ptr<char[]> texte(QTest::toString(valeur));
    return texte ? QString::fromUtf8(texte.get()) : QStringLiteral("?");
  }

  QStringList ecarts_;
};
