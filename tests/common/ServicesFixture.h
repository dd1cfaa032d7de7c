#pragma once
// A services object for window tests: settings on a temporary config folder, every modal dialog answered
// by the test (rejected when the test gives no answer), file pickers answered, the desktop never opened.
// `shown` counts the dialogs, `ended` the requests to end the program after a repair.

#include "controls/ProgramServices.h"
#include "settings/SystemInfo.h"
#include "storage/Query.h"
#include "storage/TableNames.h"

#include <QDialog>
#include <QObject>
#include <QTemporaryDir>
#include <functional>

namespace qv::test {

// A main window's part that records what the windows tell it.
struct RecordingHost : WindowHost {
    QList<int> listPositions;  // animals the animal list was positioned on
    QList<int> counts;         // animal counts for the status line
    QStringList recent;        // "name {number}" of the animals shown
    QStringList guardModes;    // modes the guard was asked with
    QList<QWidget*> activated; // windows that became active
    int blockingMessage = 0;   // what the guard answers
    bool running = false;
    QList<bool> runningFlags; // every change of the busy flag of the inbreeding engine
    int endRequests = 0;
    int animalSearches = 0; // the main window's animal search started
    QSize size{1280, 800};
    Database* db = nullptr; // the register the announcements are checked against
    QStringList
        topAnimalsSeen; // what the top-animal table held at each announcement ("slot:animal:colour ...")

    int guardWindows(const QString& mode) override {
        guardModes << mode;
        return blockingMessage;
    }
    void windowActivated(QWidget* window) override { activated << window; }
    QWidget* openWindow(const QString&) override { return nullptr; }
    void fitWindows() override {}
    void showAnimalList(bool) override {}
    QSize clientSize() const override { return size; }
    void endAfterRepair() override { ++endRequests; }
    void animalShown(const QString& name, int number) override {
        recent << QStringLiteral("%1 {%2}").arg(name).arg(number);
    }
    void animalCountChanged(int count) override { counts << count; }
    void findAnimal() override { ++animalSearches; }
    void animalListChanged(int number) override { listPositions << number; }
    std::optional<int> topAnimalColour(int) override { return std::nullopt; }
    bool inbreedingRunning() const override { return running; }
    void setInbreedingRunning(bool r) override {
        running = r;
        runningFlags << r;
    }
    void topAnimalsChanged() override {
        QStringList rows;
        if (db) {
            Query q(*db, QStringLiteral("SELECT LaufendeNummer, Katze, Farbe FROM %1 ORDER BY LaufendeNummer")
                             .arg(tables::topkatze));
            q.open();
            for (const QVector<QVariant>& r : q.rows())
                rows << QStringLiteral("%1:%2:%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        }
        topAnimalsSeen << rows.join(u' ');
    }
};

// The shared searches answered by functions; nothing chosen while a function is empty.
struct ScriptedPickers : AnimalPicker, AddressPicker {
    std::function<std::optional<AnimalChoice>(const AnimalSearchRequest&)> animal;
    std::function<std::optional<AddressChoice>()> address;
    std::optional<AnimalChoice> pickAnimal(const AnimalSearchRequest& r, QWidget*) override {
        return animal ? animal(r) : std::nullopt;
    }
    std::optional<AddressChoice> pickAddress(QWidget*) override { return address ? address() : std::nullopt; }
};

// An animal window that only has a current animal.
struct StubAnimalWindow : AnimalWindow {
    int current = 0;
    QWidget* window() override { return nullptr; }
    bool showAnimal(int number) override {
        current = number;
        return true;
    }
    bool postInput() override { return true; }
    int currentAnimal() const override { return current; }
    void refreshPage() override {}
    void setOrder(const QString&) override {}
    void adaptToEdition() override {}
    void newAnimal() override {}
    void duplicateAnimal() override {}
    void deleteAnimal() override {}
    int currentPage() const override { return 0; }
};

struct ServicesFixture {
    QTemporaryDir configDir;
    tsysteminfo settings{configDir.path()};
    ProgramServices services;
    int shown = 0;
    int ended = 0;
    QStringList dialogClasses;                             // class names of the dialogs shown, in order
    std::function<int(QDialog&)> answer;                   // answers a dialog; empty: rejected
    std::function<QString(const FileRequest&)> fileAnswer; // empty: cancelled
    QList<QUrl> openedUrls;
    RecordingHost host;
    ScriptedPickers pickers;
    StubAnimalWindow animalWindow;

    explicit ServicesFixture(Database& db) : services(db, settings) {
        host.db = &db;
        services.setDialogAnswer([this](QDialog& d) {
            ++shown;
            dialogClasses << QString::fromLatin1(d.metaObject()->className());
            return answer ? answer(d) : int(QDialog::Rejected);
        });
        services.setFileAnswer(
            [this](const FileRequest& r) { return fileAnswer ? fileAnswer(r) : QString(); });
        services.setUrlOpener([this](const QUrl& url) {
            openedUrls << url;
            return true;
        });
        QObject::connect(&services, &ProgramServices::programEndRequested, [this] { ++ended; });
    }

    // The recording main window's part (no main window otherwise).
    void useHost() { services.setHost(&host); }
    // The stand-in animal window with its current animal (none otherwise).
    void useAnimalWindow(int current) {
        animalWindow.current = current;
        services.setAnimalWindow(&animalWindow);
    }
    // The scripted animal and address searches (none otherwise).
    void usePickers() {
        services.setAnimalPicker(&pickers);
        services.setAddressPicker(&pickers);
    }

    // Answers dialogs of class D through f (which may read the dialog and click its buttons); other
    // dialogs are rejected.
    template <class D> void answerWith(std::function<int(D&)> f) {
        answer = [f](QDialog& d) {
            if (auto* typed = qobject_cast<D*>(&d)) return f(*typed);
            return int(QDialog::Rejected);
        };
    }
};

} // namespace qv::test
