#pragma once
// TFormVereine ("Vereine"): the breeding clubs with their contact data. It works alone in the main
// window's client area. "E-Mail schreiben" opens a new mail to the club; the link under the fields opens
// its homepage.

#include "controls/ReferenceWindow.h"

class QLabel;

class TFormVereine : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFormVereine(qv::ProgramServices& services, QWidget* parent = nullptr);

    void BitBtnEMailClick();
    void LabelHomepageClick();

    QPushButton* BitBtnEMail;
    QLabel* LabelHomepage;

protected:
    void tableClosed() override;

private:
    void showHomepage();
};
