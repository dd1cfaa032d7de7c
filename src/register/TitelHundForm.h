#pragma once
// TTitelHundForm ("Titel"): the catalogue of dog titles with their abbreviations and their place in the
// animal window's title boxes. An abbreviation is unique: the animal window finds titles by it. Clicking
// the grid's "Titel" or "Kuerzel" title orders the list by that column. Closing makes the animal window
// build its title boxes again.

#include "controls/ReferenceWindow.h"

class TTitelHundForm : public qv::ReferenceWindow {
    Q_OBJECT
public:
    explicit TTitelHundForm(qv::ProgramServices& services, QWidget* parent = nullptr);

    // Orders the list by the index of that field ("Titel", "Kuerzel"; anything else: "Sortierung").
    void orderBy(const QString& field);

protected:
    void checkPost(qv::Table& table) override;
    int usageCount() override;
    void newRow(qv::Table& table) override;
};
