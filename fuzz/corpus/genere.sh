#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets (fuzz/corpus/<target>/), one
# small file a case. The files are kept in the repository; run this again
# only to change the seeds.
set -euo pipefail
cd "$(dirname "$0")"

graine() {  # graine TARGET NAME PRINTF-FORMAT
  mkdir -p "$1"
  printf "$3" > "$1/$2"
}

# ---- fuzz_decodage: byte 0 (block sizes count | encoder block << 3), byte 1
# (save encoding: 0 as loaded, 1 none, 2 UTF-8, 3 UTF-16 LE, 4 UTF-16 BE,
# 5 Windows-1252), the block sizes, then the file.
d=fuzz_decodage
graine $d vide                '\001\000\001'
graine $d crlf                '\001\000\001a\r\nb\r\n'
graine $d crlf-sans-fin       '\002\000\001\002a\r\nb'
graine $d ligne-vide-finale   '\001\000\003a\r\n\r\n'
graine $d lf                  '\001\000\002a\nb'
graine $d cr                  '\001\000\001a\rb'
graine $d lf-cr               '\001\000\001a\n\rb'
graine $d cr-cr-lf            '\002\000\001\001a\r\r\nb'
graine $d crlf-en-tete        '\001\000\001\r\na'
graine $d nul                 '\001\000\002a\000b\r\nc'
graine $d blocs-vides         '\003\000\000\001\000a\r\nb\r\n'
graine $d marque-utf8-seule   '\001\000\001\357\273\277'
graine $d marque-le-seule     '\001\000\001\377\376'
graine $d marque-be-seule     '\001\000\001\376\377'
graine $d marque-utf32        '\001\000\001\377\376\000\000a\000'
graine $d utf8-accents        '\003\000\001\002\003\357\273\277DURAND;H\303\251l\303\250ne;12\r\nNo\303\253l\r\n'
graine $d utf8-4-octets       '\001\000\001\357\273\277\360\237\230\200;\342\202\254\r\n'
graine $d utf8-surlong        '\001\000\001\357\273\277a\300\257'
graine $d utf8-surrogat       '\001\000\001\357\273\277\355\240\200'
graine $d utf8-coupe          '\001\000\001\357\273\277ab\303'
graine $d utf8-continuation   '\001\000\001\357\273\277a\200b'
graine $d utf8-f5             '\001\000\001\357\273\277\365\200\200\200'
graine $d utf8-hors-plage     '\001\000\001\357\273\277\364\220\200\200'
graine $d utf8-sans-marque    '\001\000\001H\303\251l\303\250ne\r\n'
graine $d le-accents          '\002\000\001\003\377\376H\000\351\000l\000\350\000n\000e\000\r\000\n\000'
graine $d le-impair           '\001\000\001\377\376A\000B'
graine $d le-surrogat-isole   '\001\002\001\377\376\000\330A\000\r\000\n\000'
graine $d le-paire            '\001\000\001\377\376\075\330\000\336\r\000\n\000'
graine $d be-lignes           '\001\000\001\376\377\000A\000\r\000\n\000\351'
graine $d be-impair           '\001\000\001\376\377\000A\000'
graine $d ansi-1252           '\001\000\001DURAND;H\351l\350ne\r\n\200\234\201\215\217\220\235\237\r\n'
graine $d blancs-finaux       '\001\000\001a \t\001\r\nb\t\r\n  \r\n\000'
graine $d vers-ansi-repli     '\002\005\001\002\357\273\277\305\201od\305\272;\342\202\254\r\n'
graine $d vers-ansi           '\001\005\001\357\273\277H\303\251l\303\250ne\r\n'
graine $d vers-ansi-marque    '\001\005\001\357\273\277\303\277\303\276abc\r\n'
graine $d vers-le             '\001\003\002\357\273\277\360\237\230\200 \r\n'
graine $d vers-be             '\001\004\001a;b\r\n'
graine $d encodeur-long       '\011\002\001aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n'
graine $d pane-comme-marque   '\001\005\001\377\376\357\000\273\000\277\000a\000\r\000\n\000b\000'
graine $d brute-comme-marque  '\001\005\001\303\257\302\273\302\277x\r\ny\r\n'
graine $d pane-surrogat-ansi  '\001\005\001\377\376a\000\r\000\n\000\000\330A\000\r\000\n\000'
graine $d octets-longs-ansi   '\001\005\001a\r\nH\351l\350ne H\351l\350ne H\351l\350ne H\351l\350ne H\351l\350ne\r\nZo\351\r\n\200\201\r\n'
graine $d octets-longs-utf8   '\001\002\001a\r\nH\303\251l\303\250ne H\303\251l\303\250ne H\303\251l\303\250ne H\303\251l\303\250ne\r\n\360\237\230\200\r\n\355\240\200\r\n'
graine $d tout-tient          '\021\001\001\357\273\277a\r\n\305\201\r\nb\r\nc\r\n'
graine $d encodeur-long-le    '\011\000\001\377\376\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336\075\330\000\336'

# ---- fuzz_conversion: byte 0 separator (0 ';', 1 ',', 2 tab), byte 1
# position, byte 2 list (modulo 3: 0 built-in sorted, 1 built-in stored, 2
# the lines after byte 0x81; plus 3 for accented capitals); then Latin-1
# text, 0x80 LO HI for any code unit, LF between lines.
c=fuzz_conversion
graine $c table-point-virgule '\000\002\000DURAND;jean-pierre louis;12\n  DURAND;PAUL  \nDURAND;PAUL\nDURAND;;PAUL\n   \nDURAND;HELENE MARIE'
graine $c table-virgule       '\001\002\000DURAND,PAUL\nDURAND;PAUL'
graine $c table-tab           '\002\002\000DURAND\tPAUL\n\tDURAND\tPAUL\n \tDURAND\tPAUL\t \r\n\t\t\n \t '
graine $c guillemets-ligne    '\000\002\000"DURAND;PAUL"\n'"'"'DURAND;PAUL'"'"'\n"'"'"'DURAND;PAUL'"'"'"\n'"'"'"DURAND;PAUL"'"'"'\n"\n""\n'"'"'\n'"'"''"'"''
graine $c champs-quotes       '\000\002\000"DURAND";"HELENE";"12"\n"DURAND";HELENE;"12"\n"DURAND;HELENE;12"\nX;"JEAN;PAUL"\nX;"JE""AN"'
graine $c position-zero       '\000\000\000DURAND;PAUL\nHELENE'
graine $c position-hors       '\000\145\000DURAND;PAUL\n\000\146\000'
graine $c composes            '\000\001\000ZOE-NOEL\nJEAN-FRANCOIS\nZOE - NOEL\n-ZOE\nZOE-\nZOE--NOEL\n-\n"ZOE"-NOEL\n"ROSE-MARIE"\n  ZOE  '
graine $c accents             '\000\001\000HELENE\nhelene\nh\351l\350ne\nH\311L\310NE\nJEAN-FRAN\307OIS\n\311LO\317SE\nTEO\nTEOFIL\nTERESA'
graine $c liste-stockee       '\000\001\001TEO\nTEOFIL\nTERESA\nABELIA'
graine $c liste-saisie        '\000\001\002RENE\nrene\nR\311NE\201Ren\351\nRene\nRose'
graine $c liste-vide          '\000\001\002HELENE\201'
graine $c liste-desordre      '\000\001\002ZOE\nANNE\nLEA\201Zo\351\nL\351a\nAnne\n\n Zo\351'
graine $c guillemets-champ    '\000\002\000a;"b;c\na;"b;\na"b;c"d;e\nx;  "ROSE" ;12\nx;"b""c"'
graine $c controles           '\002\001\000\000\001\037ZOE\037\n\r\nZOE\r\014'
graine $c unicode             '\000\001\000\200\123\001LODZ\n\200\000\330\200\000\334\n\200\375\377\nZO\200\001\003E\n\200\170\001VE'
graine $c capitales-accentuees '\000\002\003DURAND;\311LODIE\nX;h\351l\350ne-\351lo\357se\nX;\377VES\nX;\347a \361o\n"X";"\311MILE"'
graine $c prenom-en-champ     '\001\002\002X,"JEAN,PAUL"\nX,"JE""AN"\201Jean,paul\nJe"an'
graine $c blancs-prenom       '\000\002\000X; HELENE   MARIE ;Y\nX;\240HELENE\nX;H\tELENE'

# ---- fuzz_flux: byte 0 separator (0 ';', 1 ',', 2 tab), byte 1 position,
# byte 2 list (0 built-in, 1 fits Windows-1252, 2 does not) + 4 accented
# capitals + 8 header, byte 3 output (0 Windows-1252, 1 none, 2 UTF-8, 3
# UTF-16 LE) + 4 held back + 16 * 14 or 15 for the rest after spaces that
# fill a block; then the source file.
f=fuzz_flux
graine $f ansi-octets         '\000\002\001\000DURAND;HELENE;12\r\nMARTIN;zoe\r\n  \r\nX;FRANCOIS-NOEL\r\nX;"EVE"\nY;yvon\rZ;oedipe'
graine $f ansi-integree       '\000\002\000\000DURAND;h\351l\350ne\r\nX;JEAN-PIERRE\n'
graine $f liste-large         '\000\002\002\000DURAND;HELENE\r\nDURAND;LUKASZ\r\n'
graine $f liste-large-retenue '\000\002\002\004DURAND;HELENE\r\nDURAND;LUKASZ\r\n'
graine $f source-utf8         '\000\002\001\000\357\273\277DURAND;H\303\251L\303\210NE\r\nX;\305\201UKASZ\r\n'
graine $f source-le           '\000\002\001\003\377\376X\000;\000Z\000O\000E\000\r\000\n\000'
graine $f sortie-utf8         '\001\002\001\002DURAND,ZOE\r\n'
graine $f sortie-aucune       '\002\002\005\001DURAND\tNOEL\r\n'
graine $f en-tete             '\000\002\011\000\r\n  \r\nNOM;PRENOM\r\nDURAND;EVE\r\n'
graine $f en-tete-retenue     '\000\002\012\004NOM;"PRENOM"\r\nDURAND;LUKASZ\r\n'
graine $f comme-marque        '\000\002\001\000 \377\376;ZOE\r\nX;EVE\r\n'
graine $f comme-marque-retenue '\000\002\001\004 \357\273\277;ZOE\r\nX;EVE\r\n'
graine $f utf8-malforme       '\000\002\001\000\357\273\277a;\300\r\n'
graine $f le-impair           '\000\002\001\000\377\376a\000b'
graine $f bloc-cr-lf          '\000\002\001\340XYZ\r\nDURAND;ZOE\r\n'
graine $f bloc-long           '\000\002\001\360;ZOE\r\nX;EVE\r\n'
graine $f bloc-utf16          '\000\002\002\344AB\r\nDURAND;LUKASZ\r\n'

# ---- fuzz_liste: byte 0 (even: French order, odd: root order), then the
# list file.
l=fuzz_liste
graine $l integree-extrait    '\000Ab\303\251lia\nAb\303\251lia\nT\303\251r\303\251sa\nT\303\251o\nT\303\251ofil\nZo\303\251\nNo\303\253l\nH\303\251l\303\250ne\n'
graine $l marque-utf8         '\000\357\273\277L\303\251o\r\nL\303\251ocadie\r\nL\303\251on\r\n'
graine $l inverse-avec-vide   '\000Zo\351\nNo\353l\n\nL\351a\nAnne\n'
graine $l casse-double        '\000RENE\nRen\351\nrene\nRene\nRen\303\251\n'
graine $l blancs              '\000 Zo\351\nZo\351\nZo\351 \n\t\n   \nAnne\n'
graine $l signes              '\000Jean-Pierre\nJeanne\nJeanPierre\nJean\047Pierre\nJean\n'
graine $l ligatures           '\000\234ur\n\234\nAe\nA\346\nOe\nZo\351\n'
graine $l chiffres            '\0001Anne\n-Anne\n Anne\nAnne\n.Anne\n'
graine $l racine              '\001Zo\351\nZoe\nzoe\nZ\n\n'
graine $l utf16               '\000\377\376Z\000o\000\351\000\n\000A\000\n\000'
graine $l mauvais-utf8        '\000\357\273\277Zo\351\n'
graine $l lettres-seules      '\000Ana\357s\nAna\357ck\nAnna\357ck\nAnna\357g\nAna\353lle\nAnaelle\nANAIS\n\303\207a\n\303\277\n'
graine $l surrogat            '\000\377\376\000\330A\000\n\000\000\334\n\000'
graine $l nuls                '\000a\000b\nA\000B\n\000\n'
