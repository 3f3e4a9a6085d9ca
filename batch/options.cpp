/*
 * Turns the command-line arguments into Options and stops at the first error message. Help and
 * version end the parse at once. Flags and value-taking options are recognised only before "--",
 * after which every argument is the source. Each value is checked by its own Lit helper. After the
 * loop come the checks that involve several options: a source is required, a field title needs
 * --en-tete, and -l excludes --liste-etendue. TexteAide gives the usage text.
 */
#include "batch/options.h"

#include <charconv>

#include "commande/conventions.h"
#include "namelist/emplacements.h"

namespace lirand::batch {

namespace {

// Three separators are accepted; tab may be written "tab", "tabulation" or as a literal tab
// character. On anything else `sep` is left unchanged and the caller reports the error.
bool LitSeparateur(const std::string& v, char16_t& sep) {
  if (v == ";") {
    sep = u';';
  } else if (v == ",") {
    sep = u',';
  } else if (v == "tab" || v == "\t" || v == "tabulation") {
    sep = u'\t';
  } else {
    return false;
  }
  return true;
}

// Digits, after a sign maybe.
bool EnChiffres(const std::string& v) {
  // A leading sign still counts as a number, so "-3" is rejected as an out-of-range position
  // rather than taken as a field title. "+3" is reported invalid too, since std::from_chars
  // accepts no plus sign.
  const std::size_t signe = !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
  // At least one digit must follow the sign: "" and "-" alone are not numbers and would be read as
  // titles.
  return v.size() > signe && v.find_first_not_of("0123456789", signe) == std::string::npos;
}

bool LitPosition(const std::string& v, int& position) {
  int n = 0;
  // The whole string must be consumed and the value must lie in 1..99. An overflowing number fails
  // with result_out_of_range, and `position` keeps its previous value.
  const auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || fin != v.data() + v.size() || n < 1 || n > 99) return false;
  position = n;
  return true;
}

// Output encodings: "ansi" means Windows-1252 and "utf-16" means little-endian. The optional is
// set only on a match, so it stays empty unless --encodage is valid.
bool LitEncodage(const std::string& v, std::optional<Encodage>& e) {
  if (v == "ansi") {
    e = Encodage::Windows1252;
  } else if (v == "utf-8" || v == "utf8") {
    e = Encodage::Utf8;
  } else if (v == "utf-8-sans-marque" || v == "utf8-sans-marque") {
    e = Encodage::Utf8SansMarque;
  } else if (v == "utf-16" || v == "utf16") {
    e = Encodage::Utf16LE;
  } else {
    return false;
  }
  return true;
}

// "auto" maps to Aucun, the same as giving no option. Both UTF-16 byte orders can be named for a
// source.
bool LitEncodageSource(const std::string& v, Encodage& e) {
  if (v == "auto") {
    e = Encodage::Aucun;
  } else if (v == "ansi") {
    e = Encodage::Windows1252;
  } else if (v == "utf-8" || v == "utf8") {
    e = Encodage::Utf8;
  } else if (v == "utf-16le" || v == "utf16le") {
    e = Encodage::Utf16LE;
  } else if (v == "utf-16be" || v == "utf16be") {
    e = Encodage::Utf16BE;
  } else {
    return false;
  }
  return true;
}

// Only the two exact lowercase words are accepted.
bool LitFinDeLigne(const std::string& v, bool& lf) {
  if (v != "crlf" && v != "lf") return false;
  lf = v == "lf";
  return true;
}

}  // namespace

Analyse AnalyseLigneDeCommande(const std::vector<std::string>& args) {
  Analyse a;
  Options& o = a.options;
  bool sourceVue = false;
  // Once "--" has been seen, convention is forced to Aucune and every flag test is skipped, so
  // even a second "--" or "-h" is taken as the source.
  bool finOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const commande::Convention convention = finOptions ? commande::Convention::Aucune : commande::Reconnait(arg);
    // Help and version end the parse immediately: "-h --inconnu" shows the help without reporting
    // the unknown option.
    if (convention == commande::Convention::Aide) {
      o.aide = true;
      return a;
    }
    if (convention == commande::Convention::Version) {
      o.version = true;
      return a;
    }
    if (!finOptions && (arg == "-q" || arg == "--silencieux")) {
      o.silencieux = true;
      continue;
    }
    if (!finOptions && arg == "--liste-etendue") {
      o.listeEtendue = true;
      continue;
    }
    if (!finOptions && arg == "--majuscules-accentuees") {
      o.majusculesAccentuees = true;
      continue;
    }
    if (!finOptions && arg == "--en-tete") {
      o.enTete = true;
      continue;
    }
    if (!finOptions && arg == "--une-ligne-par-enregistrement") {
      o.uneLigneParEnregistrement = true;
      continue;
    }
    // Options taking a value: "-p 3", "-p3", "--position 3", "--position=3".
    auto valeur = [&](const std::string& courte, const std::string& longue, std::string& v) {
      if (finOptions) return false;
      // An attached value is either a short name followed by more characters ("-p3", "-s;") or the
      // long name followed by '=' ("--position=3"). For long-only options `courte` is empty and
      // only the '=' form is attached.
      const bool attachee = (!courte.empty() && arg.size() > 2 && arg.rfind(courte, 0) == 0) ||
                            arg.rfind(longue + "=", 0) == 0;
      if (attachee) {
        // The value starts after "longue=" or after the two-character short name: "--position=3"
        // and "-p3" both give "3".
        v = arg.substr(arg.rfind(longue + "=", 0) == 0 ? longue.size() + 1 : 2);
        return true;
      }
      // A detached form must equal the name exactly. Its value is the next argument, and ++i
      // consumes it so the outer loop skips it.
      if ((courte.empty() || arg != courte) && arg != longue) return false;
      // A trailing "-o" with nothing after it records the error but still returns true, so the
      // caller knows the option matched and the loop then stops at the error check.
      if (i + 1 >= args.size()) {
        a.erreur = "l'option " + arg + " attend une valeur";
      } else {
        v = args[++i];
      }
      return true;
    };
    std::string v;
    if (valeur("-s", "--separateur", v)) {
      // The last -s wins: "-s auto -s ," ends with separateurAuto false and ','.
      o.separateurAuto = v == "auto";
      // When the value was missing, `v` is empty and an error is already set, so the value is not
      // parsed again.
      if (a.erreur.empty() && !o.separateurAuto && !LitSeparateur(v, o.separateur))
        a.erreur = "séparateur inconnu « " + v + " » (attendu : ';', ',', tab ou auto)";
    } else if (valeur("-p", "--position", v)) {
      // A number is a position; anything else is the title of a field.
      o.champ.clear();
      // Anything not all digits is a field title: "-p Prénom" sets champ, while "-p 3" sets
      // position 3. Clearing champ first lets a later numeric -p override an earlier title.
      if (a.erreur.empty() && !EnChiffres(v)) {
        o.champ = v;
        // An empty value, as in "--position=", is neither a number nor a title.
        if (v.empty()) a.erreur = "position du prénom vide (attendu : un nombre de 1 à 99 ou un titre de champ)";
      } else if (a.erreur.empty() && !LitPosition(v, o.position)) {
        a.erreur = "position du prénom invalide « " + v + " » (attendu : un nombre de 1 à 99)";
      }
    } else if (valeur("-l", "--liste", v)) {
      // Repeated value options keep their last value.
      o.liste = v;
    } else if (valeur("-o", "--sortie", v)) {
      o.destination = v;
    } else if (valeur("", "--non-trouves", v)) {
      o.nonTrouves = v;
    } else if (valeur("", "--encodage", v)) {
      if (a.erreur.empty() && !LitEncodage(v, o.encodage))
        a.erreur = "encodage inconnu « " + v + " » (attendu : ansi, utf-8, utf-8-sans-marque ou utf-16)";
    } else if (valeur("", "--encodage-source", v)) {
      if (a.erreur.empty() && !LitEncodageSource(v, o.encodageSource))
        a.erreur = "encodage de la source inconnu « " + v + " » (attendu : auto, ansi, utf-8, utf-16le ou utf-16be)";
    } else if (valeur("", "--fin-de-ligne", v)) {
      if (a.erreur.empty() && !LitFinDeLigne(v, o.finLigneLf))
        a.erreur = "fin de ligne inconnue « " + v + " » (attendu : crlf ou lf)";
    } else if (convention == commande::Convention::FinOptions) {
      // This branch is reached only while finOptions is still false, because the convention is
      // forced to Aucune afterwards.
      finOptions = true;
    } else if (!finOptions && commande::EstOption(arg)) {  // "-" alone: standard input
      a.erreur = commande::OptionInconnue(arg);
    } else if (sourceVue) {
      a.erreur = "une seule base source est attendue (« " + arg + " » en trop)";
    } else {
      o.source = arg;
      sourceVue = true;
    }
    // Parsing stops at the first error, so later arguments are never examined.
    if (!a.erreur.empty()) return a;
  }
  if (!sourceVue) a.erreur = "la base source manque";
  // A field title can only be matched against a header record, hence the need for --en-tete.
  if (a.erreur.empty() && !o.champ.empty() && !o.enTete) {
    a.erreur = "-p « " + o.champ + " » désigne le champ par son titre : il faut --en-tete";
  }
  // Only one list can be used, so the two ways of choosing one exclude each other.
  if (a.erreur.empty() && o.listeEtendue && !o.liste.empty()) {
    a.erreur = "--liste-etendue et -l ne vont pas ensemble : une seule liste de prénoms";
  }
  return a;
}

// The help text names the program `p` and the start-up list file, and ends with the exit codes.
std::string TexteAide(const std::string& p) {
  return "Usage : " + p +
         " [-q] [-s ';'|','|tab|auto] [-p N|TITRE] [-l LISTE]\n"
         "       [-o DESTINATION] [--liste-etendue] [--majuscules-accentuees] [--en-tete]\n"
         "       [--non-trouves FICHIER] [--encodage ansi|utf-8|utf-8-sans-marque|utf-16]\n"
         "       [--encodage-source auto|ansi|utf-8|utf-16le|utf-16be]\n"
         "       [--fin-de-ligne crlf|lf] [--une-ligne-par-enregistrement] [--] SOURCE\n"
         "\n"
         "Redonne aux prénoms d'une base texte leurs accents et leurs majuscules :\n"
         "chaque enregistrement est recopié avec un champ de plus, le prénom mis en\n"
         "forme (HELENE -> Hélène, JEAN-FRANCOIS -> Jean-François).\n"
         "\n"
         "Options :\n"
         "  -s, --separateur SEP  séparateur des champs : ';' (par défaut), ',' ou tab ;\n"
         "                        auto : celui qu'emploient nettement les premiers\n"
         "                        enregistrements (';' quand aucun ne l'est)\n"
         "  -p, --position N      position du champ prénom, de 1 à 99 (1 par défaut)\n"
         "  -p TITRE              avec --en-tete : le champ dont l'en-tête porte ce\n"
         "                        titre (-p Prénom ; ni la casse ni les accents ne\n"
         "                        comptent)\n"
         "  -l, --liste LISTE     liste de prénoms accentués à utiliser à la place de\n"
         "                        la liste intégrée, prise telle qu'elle est écrite.\n"
         "                        Sans -l, le premier fichier " +
         std::string(kFichierDemarrage) + " trouvé\n"
         "                        dans ~/.config/orvy-lirand (ou $XDG_CONFIG_HOME),\n"
         "                        dans les dossiers de $XDG_CONFIG_DIRS, puis à côté\n"
         "                        du programme remplace la liste intégrée.\n"
         "  --liste-etendue       la liste étendue livrée avec le programme (plusieurs\n"
         "                        milliers de prénoms) à la place de la liste intégrée\n"
         "  --majuscules-accentuees\n"
         "                        garde l'accent des capitales (Élodie, Ève) ; sans\n"
         "                        cette option les capitales sont sans accent (Elodie)\n"
         "  --en-tete             le premier enregistrement est un en-tête : il reçoit\n"
         "                        le titre de la nouvelle colonne\n"
         "  -o, --sortie DESTINATION\n"
         "                        fichier à écrire ; sans -o ou avec -, la sortie\n"
         "                        standard\n"
         "  --non-trouves F       écrit dans F (UTF-8) les parties de prénoms absentes\n"
         "                        de la liste, une par ligne :\n"
         "                        partie;nombre;suggestion;confiance (CSV), les plus\n"
         "                        fréquentes d'abord ; la suggestion est l'orthographe\n"
         "                        accentuée proposée, la confiance en %\n"
         "  --encodage E          encodage de la destination : ansi, utf-8,\n"
         "                        utf-8-sans-marque ou utf-16 (par défaut celui de\n"
         "                        la source si elle est en UTF-8 sans marque, sinon\n"
         "                        ansi, ou utf-8 si un caractère ne peut pas s'écrire\n"
         "                        en ansi)\n"
         "  --encodage-source E   encodage de la source : auto (par défaut : sa\n"
         "                        marque, sinon UTF-8 sans marque si son premier\n"
         "                        octet au-delà de 0x7F en commence un caractère,\n"
         "                        sinon ansi), ansi, utf-8, utf-16le ou utf-16be ;\n"
         "                        une marque qui le contredit est une erreur\n"
         "  --fin-de-ligne F      crlf (par défaut) ou lf après chaque ligne écrite\n"
         "  --une-ligne-par-enregistrement\n"
         "                        chaque ligne est un enregistrement ; sans cette\n"
         "                        option un champ entre guillemets peut contenir des\n"
         "                        sauts de ligne (jusqu'à 100 lignes ou un million de\n"
         "                        caractères)\n"
         "  -q, --silencieux      n'affiche ni l'avancement ni le bilan\n"
         "  -h, --help, --aide    affiche cette aide\n"
         "  --version             affiche la version\n"
         "  --                    la suite est la SOURCE, même si elle commence par -\n"
         "  SOURCE                la base à convertir ; - pour l'entrée standard\n"
         "\n"
         "Codes de sortie : 0 succès, 1 échec de lecture, d'écriture ou de décodage,\n"
         "2 mauvaise utilisation, 128+n arrêt par le signal n (130 pour Ctrl+C).\n";
}

}  // namespace lirand::batch
