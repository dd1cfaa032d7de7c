#pragma once
// The long-lived objects the start creates after the main window, each in its own function so that the
// start-up table (StartupSequence) keeps their order in one place, and the windows the main window opens
// by name. Every object gets the program's services and, where it is a shared dialog or the animal
// window, is registered with them.

class TPelvora;

namespace qv::program {

void createAddressFound(TPelvora& main);     // TFormAdressegefunden
void createAnimalFound(TPelvora& main);      // TFormKatzegefunden
void createInbreedingEngine(TPelvora& main); // TFormInzuchtberechnung and the inbreeding window
void createAnimalWindow(TPelvora& main);     // TCatStamm
void createAnimalSearch(TPelvora& main);     // TSuchenDlg
void createCalendar(TPelvora& main);         // TKalenderDlg
void createAddressSearch(TPelvora& main);    // TSuchenAdrDlg and the address book windows
// The printing object behind the print menu and the print tool button (tDruckenKatzen).
void createPrinting(TPelvora& main);
// The windows of the reference lists and the title catalogue, opened from the menus.
void registerReferenceWindows(TPelvora& main);
// The reminder window, when something is due (expired medicines, vaccinations, dewormings). From the
// menu, a message says when nothing is.
void showReminders(TPelvora& main, bool fromMenu = false);

} // namespace qv::program
