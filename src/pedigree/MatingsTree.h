#pragma once
// The offspring of one animal grouped the way the matings window shows them: per partner (the other
// parent, told apart by its record number, so that two partners of one name stay two), per litter (the
// offspring of one partner born on one day; offspring without a birth date form one litter of their own)
// and per offspring, with the figures of the animal, a partner and a litter.

#include "globaldata/SexCodes.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qv {

class Database;

// One offspring as the offspring query reads it, with the looked-up names.
struct MatingRow {
    int offspring = 0;
    int partner = 0;
    QString partnerName;
    QString partnerSex;
    QString partnerRemark;
    QDate born; // null when the offspring has no birth date
    QString name;
    QString sex;
    QString colour;
    QString breedName;
    QString owner;
    QString breeder;
    QDate bought, sold, died;
    QString remark;
};

struct MatingLitter {
    QDate born;
    QVector<int> rows; // positions in MatingsTree::rows, in the query's order
};

struct MatingPartner {
    int number = 0;
    QString name;
    QString sex;
    QVector<MatingLitter> litters;
};

// Litters, offspring, their mean, the largest and smallest litter and the offspring by sex.
struct MatingFigures {
    int litters = 0;
    int offspring = 0;
    int largest = 0;
    int smallest = 0; // 0 without litters
    int females = 0;
    int males = 0;

    // Offspring per litter with one decimal in the locale's form; "0" without litters.
    QString average(const QLocale& locale = QLocale()) const;
};

class MatingsTree {
public:
    // Reads the offspring of `animal` as a sire (male) or a dam: one row per offspring whose father (or
    // mother) is the animal and whose other parent is in the register, ordered by the partner's name, the
    // partner, the birth date (newest first) and the offspring's name.
    static QVector<MatingRow> readRows(Database& db, int animal, bool male);

    MatingsTree() = default;
    explicit MatingsTree(QVector<MatingRow> rows);

    const QVector<MatingRow>& rows() const { return m_rows; }
    const QVector<MatingPartner>& partners() const { return m_partners; }
    bool empty() const { return m_partners.isEmpty(); }

    MatingFigures animalFigures() const;
    MatingFigures partnerFigures(int partner) const;
    MatingFigures litterFigures(int partner, int litter) const;

    // One line per partner: two blanks, the number of litters, the word, the partner's name.
    QStringList litterSummary(const QString& oneLitter, const QString& manyLitters) const;

private:
    void addLitter(MatingFigures& f, const MatingLitter& litter) const;

    QVector<MatingRow> m_rows;
    QVector<MatingPartner> m_partners;
};

} // namespace qv
