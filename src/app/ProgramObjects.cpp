#include "ProgramObjects.h"

#include "Help.h"
#include "Pelvora.h"
#include "controls/DataSource.h"
#include "language/LanguageService.h"
#include "office/AdressenAnbindung.h"
#include "office/Adressenverwaltung.h"
#include "office/FormAdressegefunden.h"
#include "office/FormStatusAdressen.h"
#include "office/SuchenAdrDlg.h"
#include "pedigree/FormInzuchtberechnung.h"
#include "pedigree/Inzuchtgrad.h"
#include "pedigree/StoragePedigreeSource.h"
#include "register/CatStamm.h"
#include "app/CatStammPelvora.h"
#include "register/KalenderDlg.h"
#include "register/Katzegefunden.h"
#include "register/SuchenDlg.h"
#include "settings/SystemInfo.h"
#include "storage/DBError.h"
#include "storage/Table.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace qv::programm {

void fehlerdialogAnbinden(TPelvora& main) {
    TPelvora* m = &main;
    DataSource::setDefaultErrorHandler([m](const std::exception& e, const QString& tabelle) {
        TDBError dialog(m);
        dialog.setDatabase(&m->database());
        dialog.onRepaired = [m] {
            m->indexrekonstruktion = true;
            m->close();
        };
        dialog.HandleException(e, tabelle);
    });
}

void adressegefundenAnlegen(TPelvora& main) {
    new TFormAdressegefunden(&main);
}

void katzegefundenAnlegen(TPelvora& main) {
    new TFormKatzegefunden(&main);
}

void inzuchtberechnungAnlegen(TPelvora& main) {
    main.Ahnenquelle = std::make_unique<StoragePedigreeSource>();
    main.Inzuchtberechnung = std::make_unique<TFormInzuchtberechnung>(
        *main.Ahnenquelle, [](int nr) { return MeldungHolen(nr); }, QLocale());
    TPelvora* m = &main;
    main.Inzuchtberechnung->InzuchtBerechneGeaendert = [m](bool an) { m->InzuchtBerechne = an; };
    main.setWindowFactory(QStringLiteral("FormInzuchtgrad"), [](TPelvora& h) -> QWidget* {
        InzuchtgradUmgebung u;
        TPelvora* hp = &h;
        u.db = &h.database();
        u.engine = h.Inzuchtberechnung.get();
        u.aktuellesTier = [hp] {
            return hp->tierfenster().aktuelleNummer ? hp->tierfenster().aktuelleNummer() : 0;
        };
        u.tierSuchen = [](QWidget* fenster) {
            if (!SuchenDlg) return 0;
            // The search looks at the caller's active control (father, mother or animal button).
            QWidget* aktiv = fenster ? fenster->focusWidget() : nullptr;
            SuchAufruf aufruf;
            aufruf.aktiveSteuerung = aktiv ? aktiv->objectName() : QString();
            auto hit = SuchenDlg->suchen(1, aufruf);
            return hit ? int(hit->laufendeNummer) : 0;
        };
        u.berechnungLaeuft = [hp](bool an) { hp->InzuchtBerechne = an; };
        u.fensterPruefen = [hp] { hp->CheckFormOpen(QStringLiteral("bringtofront")); };
        u.registerNeuLaden = [hp] { hp->Ahnenquelle->laden(hp->database()); };
        u.hilfe = [](int topic) { Help::showTopic(topic); };
        TFormInzuchtgrad* w = TFormInzuchtgrad::oeffnen(u, h.InzuchtBerechne, nullptr);
        if (w)
            QObject::connect(hp, &TPelvora::aktuellesTierGeaendert, w,
                             &TFormInzuchtgrad::aktuellesTierGeaendert);
        return w;
    });
}

void tierfensterAnlegen(TPelvora& main) {
    // The animal window keeps its own engine on a register source that reads only the ancestors it
    // needs, so showing an animal never waits for the whole register; the main window's flag keeps it
    // from computing while the inbreeding window runs.
    TCatStamm* fenster = catStammAnmelden(main);
    if (!fenster) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget())) sub->move(0, 0);
}

void tiersucheAnlegen(TPelvora& main) {
    new TSuchenDlg(main.database(), &main);
    main.tierSuche = [](TPelvora&) {
        if (!SuchenDlg) return 0;
        auto hit = SuchenDlg->suchen(0);
        return hit ? int(hit->laufendeNummer) : 0;
    };
    main.updateCommandStates();
}

void kalenderAnlegen(TPelvora& main) {
    new TKalenderDlg(&main);
}

void adresssucheAnlegen(TPelvora& main) {
    new TSuchenAdrDlg(main.database(), &main);
    TPelvora* m = &main;
    AdressenAnbindung& a = AdressenAnbindung::programm();
    a.nachVorne = [m](QWidget*) { m->CheckFormOpen(QStringLiteral("bringtofront")); };
    a.tierlisteZeigen = [m](bool sichtbar) {
        if (m->pShowCats) m->pShowCats->setVisible(sichtbar && tsysteminfo::instance().Anzeigen);
    };
    a.fensterAnpassen = [m] { m->FensterAnpassen(); };
    a.clientGroesse = [m] { return m->mdiArea() ? m->mdiArea()->viewport()->size() : m->size(); };
    a.adresseOeffnen = [m](const QUrl& url) {
        return m->adresseOeffnen ? m->adresseOeffnen(url) : QDesktopServices::openUrl(url);
    };
    a.hilfe = [](int topic) { Help::showTopic(topic); };
    a.kalender = [](const QDate& start, QWidget*) -> std::optional<QDate> {
        if (!KalenderDlg) return std::nullopt;
        KalenderDlg->setDatum(start);
        if (KalenderDlg->oeffnen() != QDialog::Accepted) return std::nullopt;
        return KalenderDlg->Datum();
    };
    a.eigenerName = [m]() -> QPair<QString, QString> {
        Table* t = m->TableEigeneDaten.get();
        if (!t || !t->isOpen() || t->isEmpty()) return {};
        return {t->fieldByName(QStringLiteral("Vorname")).asString(),
                t->fieldByName(QStringLiteral("Name")).asString()};
    };
    main.setWindowFactory(QStringLiteral("Adressenverwaltung"), [](TPelvora& h) -> QWidget* {
        return new Tadressenverwaltung(h.database(), SuchenAdrDlg, FormAdressegefunden);
    });
    main.setWindowFactory(QStringLiteral("FormStatusAdressen"),
                          [](TPelvora& h) -> QWidget* { return new TFormStatusAdressen(h.database()); });
}

} // namespace qv::programm
