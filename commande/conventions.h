#pragma once
// The command-line conventions of both programs, the window and
// lirand-batch: the help (-h, --help, --aide), the version, "--" ending the
// options, the usage error's two lines and its status, and the help or
// version written with every write checked.
#include <string>
#include <string_view>

namespace lirand::commande {

// Exit statuses shared by both programs.
inline constexpr int kSucces = 0;
inline constexpr int kEchec = 1;
inline constexpr int kMauvaiseUtilisation = 2;

// What an argument is among the shared conventions.
enum class Convention { Aide, Version, FinOptions, Aucune };
Convention Reconnait(std::string_view argument);

// An argument that reads as an option: a dash and something after it ("-"
// alone names standard input).
bool EstOption(std::string_view argument);

// « texte »: a terminal's quotes, with plain spaces inside.
std::string EntreGuillemets(std::string_view texte);
// "option inconnue « -x »".
std::string OptionInconnue(std::string_view option);

// The usage error's two lines: "programme : erreur", then where the help is.
std::string TexteErreurUtilisation(std::string_view programme, std::string_view erreur);
// The usage error written on standard error; returns kMauvaiseUtilisation.
int RepondErreurUtilisation(std::string_view programme, std::string_view erreur);

// The help or the version written on standard output, all of it: kSucces,
// or kEchec with a message on standard error when the output is closed,
// full or broken. `sortieFermee`, when not empty, is the message for an
// output found closed at start (and since put on /dev/null, where writing
// succeeds): it is written instead, and the answer is kEchec.
int EcritReponse(std::string_view programme, std::string_view texte, std::string_view sortieFermee = {});

}  // namespace lirand::commande
