#include "ui/lignecommande.h"

#include <QDir>

#include <cstdio>

#include "lirand/version.h"

namespace {

QString Guillemets(const QString& s) { return QStringLiteral("« %1 »").arg(s); }

}  // namespace

LigneCommande AnalyseArguments(const QStringList& arguments) {
  LigneCommande l;
  auto erreur = [](const QString& texte) { return LigneCommande{LigneCommande::Action::Erreur, QString(), texte}; };
  bool finOptions = false;
  for (const QString& a : arguments) {
    if (!finOptions && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
      if (a == QLatin1String("--")) {
        finOptions = true;
      } else if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("--aide")) {
        return {LigneCommande::Action::Aide, QString(), QString()};
      } else if (a == QLatin1String("--version")) {
        return {LigneCommande::Action::Version, QString(), QString()};
      } else {
        return erreur(QStringLiteral("option inconnue %1").arg(Guillemets(a)));
      }
    } else if (a.isEmpty()) {
      return erreur(QStringLiteral("le nom de la base est vide"));
    } else if (!finOptions && a == QLatin1String("-")) {
      return erreur(QStringLiteral("la fenêtre ne lit pas de base sur l'entrée standard"));
    } else if (!l.base.isEmpty()) {
      return erreur(QStringLiteral("une seule base est attendue (%1 en trop)").arg(Guillemets(a)));
    } else {
      l.base = QDir::current().absoluteFilePath(a);
    }
  }
  return l;
}

QString TexteAide() {
  return QStringLiteral(
             "Usage : %1 [BASE]\n"
             "\n"
             "Ouvre la fenêtre d'Orvy Lirand, qui redonne aux prénoms d'une base texte leurs\n"
             "accents et leurs majuscules. Avec BASE, la fenêtre s'ouvre sur cette base,\n"
             "chargée dans l'onglet « Base CSV source » comme par « Charger une base ».\n"
             "\n"
             "Options :\n"
             "  -h, --help     affiche cette aide\n"
             "  --version      affiche la version\n"
             "  --             la suite est le nom de la base, même s'il commence par -\n"
             "\n"
             "Les options de Qt (-platform, -style...) sont aussi acceptées.\n"
             "Codes de sortie : 0 fenêtre fermée, aide ou version affichée ; 1 échec\n"
             "d'écriture de l'aide ou de la version ; 2 mauvaise utilisation.\n")
      .arg(QLatin1String(kProgrammeFenetre));
}

QString TexteVersion() {
  return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgrammeFenetre), QLatin1String(lirand::kVersion));
}

QString TexteErreurUtilisation(const QString& erreur) {
  const QString programme = QLatin1String(kProgrammeFenetre);
  return QStringLiteral("%1 : %2\nEssayez %3 pour plus d'informations.\n")
      .arg(programme, erreur, Guillemets(programme + QStringLiteral(" --help")));
}

std::optional<int> RepondSansFenetre(const LigneCommande& ligne) {
  auto ecrit = [](std::FILE* f, const QString& texte) {
    const bool ecrit = std::fputs(texte.toUtf8().constData(), f) >= 0;
    return std::fflush(f) == 0 && ecrit;
  };
  // The help or the version that could not be written is a failure, not a
  // success (a closed or full output).
  auto sortie = [&](const QString& texte) {
    if (ecrit(stdout, texte)) return 0;
    ecrit(stderr, QStringLiteral("%1 : écriture impossible sur la sortie standard\n")
                      .arg(QLatin1String(kProgrammeFenetre)));
    return 1;
  };
  switch (ligne.action) {
    case LigneCommande::Action::Aide:
      return sortie(TexteAide());
    case LigneCommande::Action::Version:
      return sortie(TexteVersion());
    case LigneCommande::Action::Erreur:
      ecrit(stderr, TexteErreurUtilisation(ligne.erreur));
      return 2;
    case LigneCommande::Action::Fenetre:
      break;
  }
  return std::nullopt;
}
