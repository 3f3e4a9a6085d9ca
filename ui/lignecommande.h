#pragma once
// The window program's command line: `orvy-lirand [BASE]`, the base loaded
// in the source pane at start (what a desktop's "Open with" gives), besides
// the help and the version. Anything else is a usage error. Qt's own options
// (-platform, -style...) are taken out by Qt before this reading.
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr char kProgrammeFenetre[] = "orvy-lirand";

struct LigneCommande {
  enum class Action { Fenetre, Aide, Version, Erreur };
  Action action = Action::Fenetre;
  QString base;    // Fenetre: the base to load at start, as a full path; empty: none
  QString erreur;  // Erreur: what is wrong, in French
};

// `arguments` without Qt's own options (-platform xcb, --style=fusion...),
// as Qt takes them out: the command line can then be read before Qt starts,
// which needs a display.
QStringList SansOptionsQt(const QStringList& arguments);

// `arguments` without the program's name, read in order: the first help,
// version or error decides. A relative base is taken from the current folder.
LigneCommande AnalyseArguments(const QStringList& arguments);

QString TexteAide();
QString TexteVersion();
// The usage error's two lines: what is wrong, then where the help is.
QString TexteErreurUtilisation(const QString& erreur);

// What the program answers without its window: the help or the version on
// standard output (exit status 0, or 1 when it cannot be written), a usage
// error on standard error (2). Nothing when the window is to open.
// `sortieFermee`: standard output was found closed at start (and put on
// /dev/null): the help or the version then fails with that message.
std::optional<int> RepondSansFenetre(const LigneCommande& ligne, bool sortieFermee = false);
