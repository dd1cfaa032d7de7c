// Both trait statistics windows driven as a breeder drives them on a small register: traits combined in
// simple and extended mode, the result with parents, figures and chart, a hand-edited query that tries to
// write, the reset; one pedigree's ancestors grouped, and the messages for missing choices.

#include "RecordedMessages.h"
#include "ServicesFixture.h"
#include "TestDataFolder.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportPage.h"
#include "statistics/FormStatistikMerkmaleDatei.h"
#include "statistics/FormStatistikMerkmaleStammbaum.h"
#include "statistics/TraitChart.h"

#include "QtTestMain.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// 1 x 2 give Anton (HD frei, Klon) and Berta (Ruhig); Anton x Berta give Cora (HD frei); Dora has no
// parents and no traits.
struct Register {
    qv::test::TestDataFolder folder;
    qv::test::ServicesFixture fx{*folder.db};
    Register() {
        qv::Database& db = *folder.db;
        for (const char* t : {"catstamm", "katzemerkmal", "merkmale", "topkatze", "farbe"})
            db.createTable(QString::fromLatin1(t));
        db.exec(QStringLiteral(
            "INSERT INTO catstamm (LaufendeNummer, Name, Geschlecht, Vater, Mutter, GebDatum, FellFarbe) "
            "VALUES "
            "(1, 'Vater', '1', NULL, NULL, '2015-01-01', 'schwarz'),"
            "(2, 'Mutter', '2', NULL, NULL, '2015-01-01', 'rot'),"
            "(3, 'Anton', '1', 1, 2, '2019-05-01', 'schwarz'),"
            "(4, 'Berta', '2', 1, 2, '2019-05-01', 'rot'),"
            "(5, 'Cora', '2', 3, 4, '2022-05-01', 'rot'),"
            "(6, 'Dora', '2', NULL, NULL, '2020-05-01', 'schwarz');"
            "INSERT INTO merkmale (LaufendeNummer, Bezeichnung, farbe) VALUES "
            "(3, 'HD frei', 65535), (7, 'Klon', 0), (37, 'Ruhig', 0);"
            "INSERT INTO katzemerkmal (Katze, Merkmal) VALUES (3, 3), (3, 7), (4, 37), (5, 3);"
            "INSERT INTO farbe (Farbname, Rasseinfo) VALUES ('rot', NULL), ('schwarz', 'DSH')"));
    }
    int count() {
        qv::Query q(*folder.db, QStringLiteral("SELECT COUNT(*) FROM catstamm"));
        q.open();
        return q.value(0).toInt();
    }
};

int traitRow(QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name) return i;
    return -1;
}

QStringList names(const TFormStatistikMerkmaleDatei& w) {
    QStringList n;
    for (const auto& r : w.resultRows())
        n << r.name;
    return n;
}

QList<int> numbers(const qv::test::RecordedMessages& m) {
    QList<int> n;
    for (const auto& r : m.shown)
        n << r.number;
    return n;
}

} // namespace

class StatisticsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void simpleAndExtendedQueries() {
        Register reg;
        qv::test::RecordedMessages messages;
        TFormStatistikMerkmaleDatei w(reg.fx.services);
        QCOMPARE(w.ComboFarbe->itemText(2), QStringLiteral("(DSH) schwarz"));
        QVERIFY(!w.BitBtnErweitert->isEnabled());
        w.ListBoxMerkmaleDblClick(traitRow(w.ListBoxMerkmale, QStringLiteral("HD frei")));
        w.ListBoxMerkmaleDblClick(traitRow(w.ListBoxMerkmale, QStringLiteral("Klon")));
        QCOMPARE(w.MemoSQL->toPlainText(), QStringLiteral(" (Merkmal='HD frei') or (Merkmal='Klon')"));
        w.BitBtnAuswertenClick();
        // Once per carried trait, with parents and figures; the chart counts the traits.
        QCOMPARE(names(w), (QStringList{"Anton", "Anton", "Cora"}));
        QCOMPARE(w.resultRows()[2].fatherName, QStringLiteral("Anton"));
        QVERIFY(!w.resultRows()[2].ik.isEmpty());
        QCOMPARE(w.grid()->model()->index(2, 9).data().toString(), w.resultRows()[2].ik);
        QCOMPARE(w.chart()->counts(), (QList<QPair<QString, int>>{{"HD frei", 2}, {"Klon", 1}}));
        QVERIFY(!w.ListBoxMerkmale->isEnabled()); // locked until reset
        QVERIFY(w.BitBtnDruck->isEnabled());
        const qv::ReportDocument printed = w.report().layout();
        QVERIFY(printed.allTexts().join(u' ').contains(QStringLiteral("Merkmalstatistik aller Tiere")));
        QVERIFY(printed.allTexts().contains(QStringLiteral("Cora")));
        // The name column's title shows the plain query: every animal once, in name order.
        w.DBGrid1TitleClick(0);
        QCOMPARE(names(w), (QStringList{"Anton", "Berta", "Cora", "Dora", "Mutter", "Vater"}));
        QVERIFY(w.grid()->isColumnHidden(2));

        w.BitBtnZuruecksetzenClick();
        QVERIFY(w.MemoSQL->toPlainText().isEmpty());
        QVERIFY(w.ListBoxMerkmale->isEnabled());
        // Extended: animals without HD frei, including those without any trait, only females.
        w.BitBtnErweitertClick(); // nothing in the memo yet: stays simple
        QVERIFY(!w.BitBtnEinfach->isEnabled());
        w.ListBoxMerkmaleDblClick(traitRow(w.ListBoxMerkmale, QStringLiteral("Ruhig")));
        w.BitBtnErweitertClick();
        w.BitBtnLoeschenClick();
        QVERIFY(w.BitBtnNot->isEnabled() && !w.BitBtnAnd->isEnabled());
        w.operatorClick(qv::statistics::TraitCriteria::Op::Not);
        w.ListBoxMerkmaleDblClick(traitRow(w.ListBoxMerkmale, QStringLiteral("HD frei")));
        w.CheckSex[0]->setChecked(false);
        w.BitBtnAuswertenClick();
        QCOMPARE(names(w), (QStringList{"Berta", "Dora", "Mutter"}));
        QCOMPARE(w.resultRows()[0].trait, QStringLiteral("- Ruhig -"));
        QVERIFY(messages.shown.isEmpty());

        w.BitBtnZuruecksetzenClick();
        for (QCheckBox* c : w.CheckSex)
            c->setChecked(false);
        w.BitBtnAuswertenClick();
        QCOMPARE(numbers(messages), QList<int>{191});
    }

    void aHandEditedQueryCannotChangeTheRegister() {
        Register reg;
        qv::test::RecordedMessages messages;
        TFormStatistikMerkmaleDatei w(reg.fx.services);
        const int before = reg.count();
        w.BitBtnSQLClick();
        QVERIFY(!w.MemoSQL->isReadOnly());
        // A statement of its own after the condition never runs; one that is the whole query is refused.
        w.MemoSQL->setPlainText(QStringLiteral("(Merkmal='HD frei')); DELETE FROM catstamm; --"));
        w.BitBtnAuswertenClick();
        QCOMPARE(reg.count(), before);
        QCOMPARE(numbers(messages), QList<int>{420});
        // A trait the list does not hold is named.
        w.BitBtnZuruecksetzenClick();
        w.BitBtnSQLClick();
        w.MemoSQL->setPlainText(QStringLiteral("(Merkmal='Gibt es nicht')"));
        w.BitBtnAuswertenClick();
        QCOMPARE(numbers(messages).last(), 421);
        QCOMPARE(reg.count(), before);
    }

    void pedigreeAncestorsGrouped() {
        Register reg;
        qv::test::RecordedMessages messages;
        reg.fx.useAnimalWindow(5);
        TFormStatistikMerkmaleStammbaum w(reg.fx.services);
        QCOMPARE(w.LabelName->text(), QStringLiteral("Cora"));
        QCOMPARE(w.LabelMerkmale->text(), QStringLiteral("- HD frei -"));
        w.SpinGenerationen->setValue(2);
        w.BitBtnAuswertungClick();
        const QStringList out = w.MemoAusgabe->toPlainText().split(u'\n');
        QCOMPARE(out.size(), 3);
        QVERIFY(out[0].contains(QStringLiteral(" 6 "))); // Anton, Vater, Mutter, Berta, Vater, Mutter
        QVERIFY(out[1].startsWith(QStringLiteral(" » Anton, schwarz     - HD frei - Klon - ")));
        QVERIFY(out[1].endsWith(QStringLiteral("1x1 , ")));
        QVERIFY(out[2].startsWith(QStringLiteral(" » Berta, rot     - Ruhig - ")));
        QVERIFY(w.report().layout().allTexts().join(u' ').contains(QStringLiteral("Anton, schwarz")));

        // Chosen traits: none selected is refused; colour only finds the black ancestors.
        w.CheckAlleMerkmale->setChecked(false);
        QVERIFY(w.ListMerkmale->isEnabled());
        QVERIFY(w.MemoAusgabe->toPlainText().isEmpty());
        w.BitBtnAuswertungClick();
        QCOMPARE(numbers(messages), QList<int>{123});
        w.RadioNurFarbe->setChecked(true);
        QVERIFY(!w.ListMerkmale->isEnabled() && !w.CheckAlleMerkmale->isEnabled());
        w.ComboFarbe->setCurrentIndex(2); // "(DSH) schwarz" is no animal's colour as written
        w.BitBtnAuswertungClick();
        QVERIFY(w.MemoAusgabe->toPlainText().endsWith(reg.fx.services.messageText(125)));
        w.ComboFarbe->setCurrentIndex(0);
        w.BitBtnAuswertungClick();
        QCOMPARE(w.MemoAusgabe->toPlainText().split(u'\n').size(), 5); // Anton, Vater, Mutter, Berta
    }

    void pedigreeWalkCancelledShowsNothing() {
        Register reg;
        reg.fx.useAnimalWindow(5);
        QList<int> asked;
        // "Abbruch" asks first; Yes stops the walk, which then says so and writes no output.
        qv::MessageService::setPresenter([&asked](const qv::MessageService::Request& r, QWidget*) {
            asked << r.number;
            return int(r.number == 176 ? qv::MessageService::Yes : qv::MessageService::Ok);
        });
        TFormStatistikMerkmaleStammbaum w(reg.fx.services);
        QTimer::singleShot(0, &w, [&w] {
            QVERIFY(w.running());
            w.BitBtnAbbruchClick();
        });
        w.BitBtnAuswertungClick();
        qv::MessageService::setPresenter({});
        QCOMPARE(asked, (QList<int>{176, 177}));
        QVERIFY(w.MemoAusgabe->toPlainText().isEmpty());
        QVERIFY(!w.running());
    }
};

QV_QTEST(StatisticsWindowsTest)
#include "StatisticsWindowsTest.moc"
