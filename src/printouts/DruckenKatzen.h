#pragma once
// TDruckenKatzen: the printing object behind the print menu and the print tool button. `druck` takes a
// form number, makes the checks of PrintDispatch and starts the printout, says why it prints nothing, or
// prints the animal's picture straight to the printer. The two pedigree commands print the current
// animal's pedigree in German or English through the preview.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QPrinter;
class QWidget;

namespace qv {

class ProgramServices;

class TDruckenKatzen : public QObject {
    Q_OBJECT
public:
    TDruckenKatzen(ProgramServices& services, QWidget* window);

    // The printout of a form once it is part of the program: the form number and the current animal.
    using Printout = std::function<void(int form, int animal)>;
    void setPrintout(int form, Printout printout) { m_printouts[form] = std::move(printout); }
    bool hasPrintout(int form) const { return m_printouts.count(form) > 0; }

    void druck(int Formular);
    // "Stammbaum (deutsch)" / "Stammbaum (english)".
    void printPedigree(bool english);

    // The picture print: one print job per copy, each titled with the name and " - Bild" (" - Picture"),
    // the name at the top left in the printer font enlarged by 4 points, the picture below stretched into
    // a square at (2, 301) printer pixels whose side is one less than the smaller printable extent, framed
    // one pixel outside. `beforeJob` runs before each job (tests direct each job to its own file). Returns
    // the number of jobs printed; a job that cannot start aborts the rest.
    static int printPictureJobs(QPrinter& printer, const QString& name, const QImage& picture, int copies,
                                bool german, const std::function<void(int job)>& beforeJob = {});

private:
    void printPicture(int animal);
    QString animalName(int animal) const;

    ProgramServices& m_services;
    QPointer<QWidget> m_window;
    std::map<int, Printout> m_printouts;
};

} // namespace qv
