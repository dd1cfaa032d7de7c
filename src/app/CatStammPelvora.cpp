/*
 * Builds the animal record window and wires it to the main window in both directions. The Umgebung
 * callbacks capture a raw pointer to the main window and give the window its services: showing the
 * current animal, the animal count, reloading and positioning the list, looking up top-animal
 * colours, the inbreeding flag, the command lock, the error dialog, the address search and opening
 * the address book. The Tierfenster hooks work the other way and capture a QPointer, so once the
 * window has been deleted each hook does nothing, returns false or returns 0. The window is
 * registered as a child window before the hooks are handed to the main window.
 */
#include "CatStammPelvora.h"


#include "Pelvora.h"
#include "office/SuchenAdrDlg.h"
#include "register/CatStamm.h"
#include "settings/SystemInfo.h"
#include "storage/DBError.h"
#include "storage/Table.h"

#include <QPointer>

TCatStamm* catStammAnmelden(TPelvora& h) {
    TCatStamm::Umgebung u;
    TPelvora* main = &h;
    u.tierAngezeigt = [main](const QString& name, int nummer) { main->TierAngezeigt(name, nummer); };
    u.anzahlKatzen = [main](int anzahl) { main->setAnzahlKatzen(anzahl); };
    // The list is always reloaded, but it is positioned only for a positive number.
    u.listeAktualisieren = [main](int nummer) {
        main->listeNeuLaden();
        if (nummer > 0) main->listePositionieren(nummer);
    };
    u.tierGewechselt = [main](int nummer) { emit main->aktuellesTierGeaendert(nummer); };
    // Returns no value when the top table is closed, the number is not positive, no row has that
    // Katze, or its Farbe is null.
    u.topFarbe = [main](int nummer) -> std::optional<int> {
        qv::Table* top = main->TableTopKatze.get();
        if (!top || !top->isOpen() || nummer <= 0) return std::nullopt;
        if (!top->locate(QStringLiteral("Katze"), {nummer})) return std::nullopt;
        qv::Field& f = top->fieldByName(QStringLiteral("Farbe"));
        return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
    };
    u.inzuchtLaeuft = [main] { return main->InzuchtBerechne; };
    u.inzuchtBerechneSetzen = [main](bool an) { main->InzuchtBerechne = an; };
    u.befehlGesperrt = [main] { return main->CheckFormOpen() != 0; };
    // Each error gets its own dialog on the stack, tied to the main window's database, and the
    // table name is passed on to it.
    u.fehler = [main](const std::exception& e, const QString& tabelle) {
        qv::TDBError dialog(main);
        dialog.setDatabase(&main->database());
        dialog.HandleException(e, tabelle);
    };

    // The flag is ignored. Returns no value when the global search dialog does not exist or
    // nothing was chosen; laufendeNr is narrowed to int.
    u.adresseSuchen = [](bool) -> std::optional<TCatStamm::AdressWahl> {
        if (!SuchenAdrDlg) return std::nullopt;
        std::optional<qv::AdrTreffer> hit = SuchenAdrDlg->adresseWaehlen();
        if (!hit) return std::nullopt;
        TCatStamm::AdressWahl w;
        w.laufendeNr = int(hit->laufendeNr);
        w.adresse = {qv::catstamm::nameVorname(hit->name, hit->vorname),
                     hit->strasse,
                     hit->plz,
                     hit->ort,
                     hit->land,
                     hit->telefon};
        return w;
    };
    u.adressbuchOeffnen = [main] { main->FensterOeffnen(QStringLiteral("Adressenverwaltung")); };
    auto* fenster = new TCatStamm(main->database(), tsysteminfo::instance(), main->datenGlobal(), u);
    main->registerChildWindow(fenster, QStringLiteral("CatStamm"));

    // The window may be closed by the user; the hooks then do nothing.
    QPointer<TCatStamm> f = fenster;
    TPelvora::Tierfenster hooks;
    hooks.fenster = fenster;
    // Returns false, not a crash, once the window is gone.
    hooks.positionieren = [f](int nummer) { return f && f->positionieren(nummer); };
    hooks.eingabeSpeichern = [f] {
        if (f) f->eingabeSpeichern();
    };
    hooks.aktuelleNummer = [f] { return f ? f->aktuelleNummer() : 0; };
    hooks.seiteAktualisieren = [f] {
        if (f) f->TitelKatzeNeu(false);
    };
    // An empty index name is ignored, and nothing changes while the table is closed.
    hooks.indexSetzen = [f](const QString& index) {
        if (f && f->DBCatStamm()->isOpen() && !index.isEmpty()) f->DBCatStamm()->setIndexName(index);
    };
    hooks.editionAnpassen = [f] {
        if (f) f->hundLayout(true);
    };
    hooks.neu = [f] {
        if (f) f->KatzeNew();
    };
    hooks.duplizieren = [f] {
        if (f) f->Katzekopieren1Click();
    };
    hooks.loeschen = [f] {
        if (f) f->loeschenClick();
    };
    main->setTierfenster(hooks);
    return fenster;
}
