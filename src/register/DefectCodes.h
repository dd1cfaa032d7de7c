#pragma once
// The defects recorded for an animal in its additions (jaw, hernia, testicles): the entries the choice
// lists offer, stored as they are shown, and the short codes the puppy list and the litter printouts
// show for them. A text outside the list (typed by hand or from an older register) has no code.

#include <QString>
#include <QStringList>

namespace qv::defects {

// The entries of the choice lists, the empty entry first (no defect).
QStringList jawChoices();
QStringList herniaChoices();
QStringList testicleChoices();

// "Vorbiss" 1, "Rückbiss" 2, "Zangengebiss" 3, "Kreuzbiss" 4; the cleft defects have no code.
QString jawCode(const QString& jaw);
// Umbilical hernia N1 (suspected) to N4 (severe), inguinal hernia L1 to L4.
QString herniaCode(const QString& hernia);
// "nur ein Hoden im Skrotum" 1, "kein Hoden im Skrotum" 2.
QString testicleCode(const QString& testicles);

} // namespace qv::defects
