#pragma once
// Ties the animal record window to the main window: creates it as the main window's child window,
// hands the main window its hooks (record commands, moving to an animal, posting) and gives the window
// the main window's services (recent animals, status line count, list refresh, top-animal colours,
// the busy flag of the inbreeding engine, the own data). Every call into the main window is here.

class TCatStamm;
class TPelvora;

// Creates the animal window for the start-up sequence; the main window's database and global data
// module must exist. The window lives until the main window closes it at the end of the run.
TCatStamm* catStammAnmelden(TPelvora& hauptfenster);
