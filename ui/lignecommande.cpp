/*
 * Reads the window program's command line in two passes. SansOptionsQt drops the arguments Qt
 * would take for itself, so AnalyseArguments can run before QApplication exists. AnalyseArguments
 * then turns what is left into one action: open the window on an optional base, show the help,
 * show the version, or report a usage error. The help and version texts are built here, and
 * RepondSansFenetre hands them, or the usage error, to the shared command conventions, which write
 * them and give the exit status. In both passes, nothing after "--" is read as an option.
 */
#include "ui/lignecommande.h"

#include <QDir>


#include "commande/conventions.h"
#include "conversion/codageutf8.h"
#include "conversion/erreur.h"
#include "conversion/messages.h"
#include "lirand/version.h"

namespace {

// Quotes `s` as the shared command conventions do, going through a UTF-8 std::string and back.
QString Guillemets(const QString& s) {
  return QString::fromStdString(lirand::commande::EntreGuillemets(s.toStdString()));
}

// Qt's own options that take the next argument as their value, and those
// that stand alone; Qt reads them with one dash or two.
const char* const kOptionsQtAValeur[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                         "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon",
                                         "icon", "name", "style", "stylesheet", "session"};
const char* const kOptionsQtSeules[] = {"reverse", "nograb", "dograb", "widgetcount", "testability", "sync"};

// The name of a Qt option in `a`, without its dashes and "=value"; empty
// when `a` is not written as an option Qt could read.
QString NomOptionQt(const QString& a) {
  // A lone "-" also gives an empty name, as does "--", which ends Qt's options rather than naming
  // one; an argument without a leading dash is never a Qt option.
  if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("--")) return {};
  QString nom = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
  // indexOf gives -1 when there is no '=', and left(-1) keeps the whole name: "--style=fusion"
  // gives "style", "-reverse" gives "reverse".
  return nom.left(nom.indexOf(QLatin1Char('=')));
}

}  // namespace

QStringList SansOptionsQt(const QStringList& arguments) {
  QStringList restants;
  // Set by the first "--": every later argument is kept as it is, even one that looks like a Qt
  // option.
  bool finOptions = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    const QString nom = finOptions ? QString() : NomOptionQt(a);
    // Looked for in the whole argument: with "=" the value is inside it, so the next argument is
    // not taken; a stand-alone option written with "=" is not Qt's and stays.
    const bool egal = a.contains(QLatin1Char('='));
    bool prise = false;
    for (const char* o : kOptionsQtAValeur) {
      if (nom == QLatin1String(o)) {
        prise = true;
        // For {"-style", "fusion", "base.csv"} the index skips "fusion", leaving only "base.csv";
        // a valued option that comes last just ends the loop.
        if (!egal) ++i;  // its value
      }
    }
    for (const char* o : kOptionsQtSeules) prise = prise || (nom == QLatin1String(o) && !egal);
    // Any name starting with qmljsdebugger is dropped, and never takes the next argument with it.
    if (nom.startsWith(QLatin1String("qmljsdebugger"))) prise = true;
    if (prise) continue;
    // The first "--" is kept, so AnalyseArguments also stops reading options there; any later "--"
    // is an ordinary argument.
    if (!finOptions && a == QLatin1String("--")) finOptions = true;
    restants << a;
  }
  return restants;
}

LigneCommande AnalyseArguments(const QStringList& arguments) {
  using lirand::commande::Convention;
  LigneCommande l;
  auto erreur = [](const QString& texte) { return LigneCommande{LigneCommande::Action::Erreur, QString(), texte}; };
  bool finOptions = false;
  for (const QString& a : arguments) {
    const std::string octets = a.toStdString();
    // After "--" nothing is recognized, so "--help" or "-" becomes a base name.
    const Convention convention = finOptions ? Convention::Aucune : lirand::commande::Reconnait(octets);
    if (convention == Convention::FinOptions) {
      finOptions = true;
    } else if (convention == Convention::Aide) {
      return {LigneCommande::Action::Aide, QString(), QString()};
    } else if (convention == Convention::Version) {
      return {LigneCommande::Action::Version, QString(), QString()};
    } else if (!finOptions && lirand::commande::EstOption(octets)) {
      return erreur(QString::fromStdString(lirand::commande::OptionInconnue(octets)));
    } else if (a.isEmpty()) {
      // An empty argument is refused before the "-" test, and after "--" as well.
      return erreur(QStringLiteral("le nom de la base est vide"));
    } else if (!finOptions && a == QLatin1String("-")) {
      return erreur(QStringLiteral("la fenêtre ne lit pas de base sur l'entrée standard"));
    } else if (!l.base.isEmpty()) {
      return erreur(QStringLiteral("une seule base est attendue (%1 en trop)").arg(Guillemets(a)));
    } else {
      // Made absolute now, against the folder current at this point.
      l.base = QDir::current().absoluteFilePath(a);
    }
  }
  return l;
}

QString TexteAide() {
  // %1 is replaced by the window program's name.
  return QStringLiteral(
             "Usage : %1 [BASE]\n"
             "\n"
             "Ouvre la fenêtre d'Orvy Lirand, qui redonne aux prénoms d'une base texte leurs\n"
             "accents et leurs majuscules. Avec BASE, la fenêtre s'ouvre sur cette base,\n"
             "chargée dans l'onglet « Base CSV source » comme par « Charger une base ».\n"
             "\n"
             "Options :\n"
             "  -h, --help, --aide  affiche cette aide\n"
             "  --version           affiche la version\n"
             "  --                  la suite est le nom de la base, même s'il commence par -\n"
             "\n"
             "Les options de Qt (-platform, -style...) sont aussi acceptées.\n"
             "Codes de sortie : 0 fenêtre fermée, aide ou version affichée ; 1 échec\n"
             "d'écriture de l'aide ou de la version ; 2 mauvaise utilisation.\n")
      .arg(QLatin1String(kProgrammeFenetre));
}

QString TexteVersion() {
  // The program's name, a space, lirand::kVersion, then a newline.
  return QStringLiteral("%1 %2\n").arg(QLatin1String(kProgrammeFenetre), QLatin1String(lirand::kVersion));
}

QString TexteErreurUtilisation(const QString& erreur) {
  return QString::fromStdString(lirand::commande::TexteErreurUtilisation(kProgrammeFenetre, erreur.toStdString()));
}

std::optional<int> RepondSansFenetre(const LigneCommande& ligne, bool sortieFermee) {
  // The closed-output message is built only when standard output was found closed. It goes only to
  // the writing of the help and the version, because usage errors are written to standard error.
  const std::string fermee =
      sortieFermee ? lirand::VersUtf8(lirand::TexteRapport(lirand::kMessageSortieFermee)) : std::string();
  switch (ligne.action) {
    case LigneCommande::Action::Aide:
      return lirand::commande::EcritReponse(kProgrammeFenetre, TexteAide().toStdString(), fermee);
    case LigneCommande::Action::Version:
      return lirand::commande::EcritReponse(kProgrammeFenetre, TexteVersion().toStdString(), fermee);
    case LigneCommande::Action::Erreur:
      return lirand::commande::RepondErreurUtilisation(kProgrammeFenetre, ligne.erreur.toStdString());
    // No exit status here: main then creates QApplication and the window.
    case LigneCommande::Action::Fenetre:
      break;
  }
  return std::nullopt;
}
