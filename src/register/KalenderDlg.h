#pragma once
// TKalenderDlg: the calendar behind every date button. A month calendar with buttons for the previous
// and next month and year; callers read the date after OK. Created once and reused, so it keeps the
// last date between uses.

#include "controls/ProgramServices.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

class TKalenderDlg : public QDialog, public qv::DatePicker {
    Q_OBJECT
public:
    explicit TKalenderDlg(qv::ProgramServices& services, QWidget* parent = nullptr);
    ~TKalenderDlg() override;

    QDate Datum() const;
    void setDatum(const QDate& datum);
    // The date in the short date format with a four-digit year, as date boxes show it.
    static QString shortDate(const QDate& datum);

    // Shows the dialog modally (through the services' modal seam).
    int openDialog();
    // The calendar as the services offer it: the chosen date, nothing on cancel.
    std::optional<QDate> pickDate(const QDate& start, QWidget* parent) override;

    // Handlers.
    void ButtonPreviousMonthClick();
    void ButtonNextMonthClick();
    void ButtonPreviousYearClick();
    void ButtonNextYearClick();
    void showDate(); // "Datum  :  " + the date

    QCalendarWidget* Calendar1;
    QLabel* LabelDatum;
    QToolButton* ButtonPreviousMonth;
    QToolButton* ButtonNextMonth;
    QToolButton* ButtonPreviousYear;
    QToolButton* ButtonNextYear;
    QLabel* LabelMonth;
    QLabel* LabelYear;
    QLabel* LabelMonthYear; // month and year shown
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* e) override;

private:
    qv::ProgramServices& m_services;
};
