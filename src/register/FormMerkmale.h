#pragma once
// TFormMerkmale ("Merkmale"): the traits an animal can carry, each with a display colour and an
// abbreviation. Traits 1 and 2 are the program's own: they can be neither changed nor deleted. "&Drucken"
// previews the printed trait list.

#include "controls/ReferenceWindow.h"
#include "reports/ReportDefinition.h"

class QFrame;

class TFormMerkmale : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TFormMerkmale(qv::ProgramServices& services, QWidget* parent = nullptr);

    void FarbeLadenClick();
    void BitBtnDruckenClick();
    // The printed list as the preview shows it.
    qv::ReportDefinition report() const;

    QFrame* ShapeFarbe;
    QPushButton* BitBtnFarbeLaden;
    QPushButton* BitBtnDrucken;

protected:
    void checkPost(qv::Table& table) override;
    bool mayDelete() override;
    int usageCount() override;
    void newRow(qv::Table& table) override;

private:
    qint64 currentNumber() const;
    void showColour();
};
