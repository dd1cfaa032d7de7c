#pragma once
// The storage error dialog: shows the errors the program catches while opening or posting tables,
// with their codes, the engine's native codes on request, and the index rebuild of a table the
// program can rebuild. A repair ends the program: the services end it once the dialog is closed.

#include <QDialog>
#include <QString>
#include <exception>

class QFrame;
class QLabel;
class QPushButton;

namespace qv {

class EngineError;
class ProgramServices;

class TDBError : public QDialog {
    Q_OBJECT
public:
    explicit TDBError(ProgramServices& services, QWidget* parent = nullptr);

    // The only entry: shows the error of the table fileName ("Bilder.db", "catstamm"). An engine
    // error and a database error get their displays, any other exception the standard message.
    // Nothing is raised again; the caller goes on.
    void HandleException(const std::exception& error, const QString& fileName);
    void HandleException(std::exception_ptr error, const QString& fileName);

    // Whether "Reparieren" ran, successful or not: the program must then end.
    bool repairRan() const { return m_repairRan; }

    static bool isRepairableTable(const QString& fileName);
    static bool isRepairableCode(int code);
    bool repairOffered() const;

    // Fields of the dialog.
    QString Dateiname; // file name in lower case without extension
    int ErrorNr = 0;   // the first error code
    QString Eintrag = QStringLiteral("Eintrag");
    QString Fehlernummer = QStringLiteral("Fehlernummer");
    QString Datei = QStringLiteral("Datei");

    // Controls.
    QFrame* Panel;
    QLabel* LDateiname;
    QLabel* Error1;
    QLabel* Error2;
    QLabel* Error3;
    QLabel* Error4;
    QFrame* NativePanel;
    QLabel* Nativecode;
    QPushButton* RepBtn;
    QPushButton* NatBtn;
    QPushButton* DoneBtn;
    QLabel* errorLine(int n) const; // 1..4

    void RepBtnClick();
    void NatBtnClick();
    void DoneBtnClick();

private:
    void prepare();
    void showEngineError(const EngineError& error);
    void showDatabaseError(const QString& message);
    void setFileName(const QString& fileName);
    void layoutFor(int lines, int widestLine);
    void showModal();

    ProgramServices& m_services;
    bool m_repairRan = false;
};

} // namespace qv
