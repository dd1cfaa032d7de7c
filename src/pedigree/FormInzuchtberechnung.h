#pragma once
// The inbreeding engine: inbreeding coefficient by the path method (Wright's rule: a path counts only
// when no animal other than the common ancestor stands on both of its branches), ancestor loss,
// completeness, and in the full analysis the path list, remarks, ancestor list, clone list and the
// shares of the five top animals.
//
// The figures are those of the occurrence tree (one node per occurrence of an ancestor), but the tree
// is not built: occurrence counts per animal and generation give the counts, and the coefficient comes
// from tracing the two lineages pairwise, always stepping back from the animal of higher pedigree rank,
// so the cost grows with ancestors and generations instead of with the tree (2^G nodes). Lists are
// produced in the tree's order, the first million lines of each at most. Where the data holds a loop
// (an animal its own ancestor, or the proband among its parents' ancestors) no such rank exists; the
// paths are then enumerated occurrence by occurrence, within maxWork steps. G is held in one byte:
// entries above 255 count as 255.

#include "InbreedingFormat.h"
#include "ListeInzucht.h"
#include "Meldungen.h"
#include "PedigreeSource.h"

#include <QLocale>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class TFormInzuchtberechnung {
public:
    struct AncestorRow {
        int Nummer = 0;
        QString Name;
        qv::Anzahl Anzahl = 0;
        std::optional<int> Farbe;
    };
    struct TopAnimalRow {
        int LaufendeNummer = 0; // 1..5
        int Katze = 0;
        QString Name;
        std::optional<int> Farbe;
        qv::Anzahl zaehler = 0;
        QString Anzahl; // the computed column
    };

    TFormInzuchtberechnung(const qv::PedigreeSource& source, qv::TextByNumber text,
                           const QLocale& locale = QLocale());
    // The register the engine reads (also for the all-generation figure beside its own).
    const qv::PedigreeSource& source() const { return m_source; }
    TFormInzuchtberechnung(const TFormInzuchtberechnung&) = delete;
    TFormInzuchtberechnung& operator=(const TFormInzuchtberechnung&) = delete;

    // Tier may be 0 (an offspring on paper); Vater and Mutter are used as given. False when a parent is
    // not in the register (message 83, earlier results untouched), on cancel, or when the computation is
    // given up, with an error that says why: a loop in the data, naming its animals (messages 640/641);
    // too much work for G generations (642/643); more than 2^120 ancestor occurrences (644/643), which
    // only complete pedigrees deeper than 120 generations reach; the path list out of memory (126/127).
    bool Berechne(int Tier, int Vater, int Mutter, int Generationen, bool Inzucht);
    void BitBtnAbbruchClick() { abbruch = true; }
    // Empties the ancestor list (the storage-backed scratch table is re-created by its owner).
    void Vorfahrenlisteopen() { Vorfahrenliste.clear(); }
    // The computed column of a top-animal row from its counter and M.
    QString TableTopKatzenCalcFields(qv::Anzahl zaehler) const;

    // Settings read by the computation (tsysteminfo).
    bool InzuchtmitVorfahren = true;
    bool MerkmalvorTop = false;
    // Callbacks: dialogs, the busy flag of the main window, progress (step caption by message number,
    // position, maximum). The progress callback is also where the caller lets pending input through;
    // it may call BitBtnAbbruchClick.
    qv::ShowMessage message;
    std::function<void(bool)> busyChanged;
    std::function<void(int, double, double)> progressHook;
    // Lists longer than this show their first lines and one line with the number left out.
    qint64 maxListRows = 1'000'000;
    // Work beyond which a computation is given up: tracing the lineages of a very wide register over many
    // generations, or a pedigree that holds a loop (an animal its own ancestor), where the occurrences
    // are enumerated one by one.
    qint64 maxWork = 50'000'000;
    // Steps spent on listing paths and remarks of an ordinary pedigree; past it the lists are cut short
    // with the number left out, while the figures stay exact.
    qint64 maxListWork = 200'000'000;

    // Inputs of the last computation.
    qint32 SatznummerKatze = 0;
    qint32 SatznummerVater = 0;
    qint32 SatznummerMutter = 0;
    quint8 GenerationenBerechnung = 0;
    bool ausInzucht = false;
    bool abbruch = false;
    bool InzuchtBerechne = false;

    // Results.
    QString Inzuchtkoeffizient;
    QString Inzuchtkoeffizientkurz;
    QString Ahnenverlustkoeffizient;
    QString Stammbaumkomplett;
    QStringList Ahnenverlust;
    QStringList Inzucht;
    QStringList Info;
    QStringList Clon;
    std::array<QString, 2> g1;
    std::array<QString, 4> g2;
    std::array<QString, 8> g3;
    std::array<QString, 16> g4;
    QList<AncestorRow> Vorfahrenliste; // ordered by Nummer
    std::array<TopAnimalRow, 5> TopAnimals;
    tListeInzucht ketteInzucht; // the listed paths, in the order of the occurrence tree

    // The figures behind the texts.
    double coefficient() const { return m_F; }
    QString possibleAncestorsText() const { return qv::possibleAncestorsText(GenerationenBerechnung); }
    qv::Anzahl existingAncestors() const { return m_P; } // P, occurrences without the proband
    qv::Anzahl duplicates() const { return m_D; }        // D
    qv::Anzahl distinctAncestors() const { return m_P - m_D; }
    qv::Anzahl pathCount() const { return m_paths; }
    // True when the path count reached 2^120 and stopped there (pedigrees of some 60 generations).
    bool pathCountCapped() const { return m_pathsCapped; }
    bool komplett() const { return m_complete; }
    double ancestorLoss() const { return m_L; }
    // Whether the last computation met a loop in the data and enumerated the paths one by one.
    bool loop() const { return m_loop; }

private:
    struct Node;
    class Run;
    friend class Run;

    void reset();
    QString t(int num) const { return m_text ? m_text(num) : QString::number(num); }

    const qv::PedigreeSource& m_source;
    qv::TextByNumber m_text;
    QLocale m_locale;
    double m_F = 0;
    double m_L = 0;
    qv::Anzahl m_P = 0, m_D = 0, m_paths = 0;
    bool m_complete = true;
    bool m_loop = false;
    bool m_pathsCapped = false;
};
