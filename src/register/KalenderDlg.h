#pragma once
// TKalenderDlg: the calendar behind every date button. A month calendar with buttons for the previous
// and next month and year; callers read the date after OK. Created once and reused, so it keeps the
// last date between uses.

#include <QDate>
#include <QDialog>
#include <functional>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

class TKalenderDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKalenderDlg(QWidget* parent = nullptr);
    ~TKalenderDlg() override;

    QDate Datum() const;
    void setDatum(const QDate& datum);
    // The date in the short date format with a four-digit year, as date boxes show it.
    static QString kurzesDatum(const QDate& datum);

    // Shows the dialog modally through execHook when one is set (tests answer there), else exec().
    int oeffnen();
    static std::function<int(TKalenderDlg&)> execHook;

    // Handlers.
    void MonatZurueckClick();
    void MonatVorClick();
    void JahrZurueckClick();
    void JahrVorClick();
    void DatumAnzeigen(); // "Datum  :  " + the date

    QCalendarWidget* Calendar1;
    QLabel* LabelDatum;
    QToolButton* MonatZurueck;
    QToolButton* MonatVor;
    QToolButton* JahrZurueck;
    QToolButton* JahrVor;
    QLabel* LabelMonat;
    QLabel* LabelJahr;
    QLabel* LabelSeite; // month and year shown
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* e) override;
};

// The one calendar of the program, set while it exists.
extern TKalenderDlg* KalenderDlg;
