#pragma once
// The long-lived objects the start creates after the main window, each in its own function so that the
// start-up table (StartupSequence) keeps their order in one place, and the windows the main window opens
// by name. Every object gets the program's services and, where it is a shared dialog or the animal
// window, is registered with them.

class TPelvora;

namespace qv::programm {

void adressegefundenAnlegen(TPelvora& main);   // TFormAdressegefunden
void katzegefundenAnlegen(TPelvora& main);     // TFormKatzegefunden
void inzuchtberechnungAnlegen(TPelvora& main); // TFormInzuchtberechnung and the inbreeding window
void tierfensterAnlegen(TPelvora& main);       // TCatStamm
void tiersucheAnlegen(TPelvora& main);         // TSuchenDlg
void kalenderAnlegen(TPelvora& main);          // TKalenderDlg
void adresssucheAnlegen(TPelvora& main);       // TSuchenAdrDlg and the address book windows
// The windows of the reference lists and the title catalogue, opened from the menus.
void registerReferenceWindows(TPelvora& main);

} // namespace qv::programm
