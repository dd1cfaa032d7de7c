// The cash book window on a small register: choosing an account, posting an expense and a transfer and
// seeing the balances, a refused amount and a refused save question, deleting a transfer from the other
// side, profit and loss with its period dialog, its printout and its CSV file.

#include "ServicesFixture.h"
#include "controls/DBGrid.h"
#include "controls/DBText.h"
#include "language/MessageService.h"
#include "office/BookkeepingAccountsPage.h"
#include "office/BookkeepingEvaluationPage.h"
#include "office/BookkeepingTags.h"
#include "office/FormBuchfuehrung.h"
#include "office/StatistikDlg.h"
#include "storage/DataFolder.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "storage/Query.h"
#include "storage/Table.h"

#include "QtTestMain.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using namespace qv::books;

// The slots share one register and run in declaration order, so each starts from what the one
// before left: the second expects Girokonto at 8500000 from the first, and the third deletes every
// posting and resets the balances itself.
class BookkeepingWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<test::ServicesFixture> m_fx;
    // Holds the number of each message the presenter receives, in order. Tests clear it just
    // before the action whose messages they compare.
    QList<int> m_messages;
    // This is what the presenter answers to every question. refusedInputStoresNothing sets it to
    // No for the save question and then back to Yes.
    int m_answer = MessageService::Yes;

    // Reads the stored balance in storage units rather than the window's text, so 9500000 here
    // matches 950,00 shown in DBTextKontostand.
    Amount balance(const char* account) {
        Query q(*m_db, QStringLiteral("SELECT Kontostand FROM konten WHERE Name = :n"));
        q.bindValue(QStringLiteral("n"), QString::fromLatin1(account));
        q.open();
        return q.value(0).toLongLong();
    }
    // Counts rows of every account, unlike w.postings(), which lists only the current account.
    int postings() {
        Query q(*m_db, QStringLiteral("SELECT COUNT(*) FROM buchung"));
        q.open();
        return q.value(0).toInt();
    }
    // Starts a new posting and fills it in as a user would. The comparison makes sure the category
    // really was selected in the combo.
    void enter(TFormBuchfuehrung& w, const QDate& date, const QString& category, const QString& amount) {
        w.BitBtnHinzufuegenClick();
        QVERIFY(w.entering());
        w.EditBuchungsdatum->setText(Field::dateText(date));
        w.ComboKategorie->setCurrentText(category);
        QCOMPARE(w.ComboKategorie->currentText(), category);
        w.EditBetrag->setText(amount);
    }
    // The accounts table is positioned on the named row before chooseAccount takes it, and the
    // selection grid must be hidden again afterwards.
    void choose(TFormBuchfuehrung& w, const QString& account) {
        w.BitBtnKontoaendernClick();
        QVERIFY(w.GridKontoAuswahl->isVisibleTo(&w));
        QVERIFY(w.accounts().locate(QStringLiteral("Name"), {account}));
        w.chooseAccount();
        QVERIFY(!w.GridKontoAuswahl->isVisibleTo(&w));
    }

private slots:
    // The German locale gives the decimal comma and thousands dot that every amount text below is
    // written in. Girokonto opens with 1.000,00 and Kasse with nothing. Kontoart 0 rows are
    // categories marked as expense or income.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DataFolder::create(m_dir.path() + QStringLiteral("/Daten"));
        m_db = std::make_unique<Database>();
        m_db->open(m_dir.path() + QStringLiteral("/Daten"));
        m_fx = std::make_unique<test::ServicesFixture>(*m_db);
        m_fx->settings.speichern = true;
        MessageService::setPresenter([this](const MessageService::Request& r, QWidget*) {
            m_messages << r.number;
            return m_answer;
        });
        m_db->exec(QStringLiteral(
            "INSERT INTO konten (Kontoart, Name, Eroeffnungssaldo, Kontostand, EinAus) VALUES "
            "(1, 'Girokonto', 10000000, 10000000, NULL), (2, 'Kasse', 0, 0, NULL), "
            "(0, 'Futter', NULL, NULL, 'Ausgabe'), (0, 'Welpenverkauf', NULL, NULL, 'Einnahme')"));
    }
    // Restores the presenter and the locale so that nothing after this class sees them.
    void cleanupTestCase() {
        MessageService::setPresenter({});
        QLocale::setDefault(QLocale::c());
    }

    void postsExpenseAndTransferAndShowsTheBalances() {
        TFormBuchfuehrung w(m_fx->services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        // The last account is current at the start.
        QCOMPARE(w.DBTextKonto->text(), QStringLiteral("Kasse"));
        choose(w, QStringLiteral("Girokonto"));

        // Futter is an expense category, so the positive 50,00 is booked as -50,00 and Girokonto
        // falls from 10000000 to 9500000.
        enter(w, QDate(2026, 3, 1), QStringLiteral("Futter"), QStringLiteral("50,00"));
        QVERIFY(w.BitBtnSpeichernClick());
        QVERIFY(!w.entering());
        QCOMPARE(balance("Girokonto"), 9500000);
        QCOMPARE(w.DBTextKontostand->text(), QStringLiteral("950,00"));
        QCOMPARE(w.EditBetrag->text(), QStringLiteral("-50,00")); // the saved posting is shown

        // Using an account as the category makes a transfer: -100 takes 1000000 from Girokonto
        // (leaving 8500000) and puts it on Kasse.
        enter(w, QDate(2026, 3, 2), QStringLiteral("Kasse"), QStringLiteral("-100"));
        QVERIFY(w.BitBtnSpeichernClick());
        QCOMPARE(balance("Girokonto"), 8500000);
        QCOMPARE(balance("Kasse"), 1000000);
        QCOMPARE(w.DBTextKontostand->text(), QStringLiteral("850,00"));
        QCOMPARE(w.postings().recordCount(), 2);
        QCOMPARE(w.GridBuchungen->model()->rowCount(), 2);

        // The transfer deleted on the cash box's side takes its pair and both balances with it.
        choose(w, QStringLiteral("Kasse"));
        // From the cash side only the transfer is listed, and its category names the other
        // account.
        QCOMPARE(w.postings().recordCount(), 1);
        QCOMPARE(w.ComboKategorie->currentText(), QStringLiteral("Girokonto"));
        m_messages.clear();
        // The only question is the delete confirmation, answered Yes. After it the expense is the
        // sole row left and both balances are as before the transfer.
        w.BitBtnLoeschenClick();
        QCOMPARE(m_messages, QList<int>{MsgDelete});
        QCOMPARE(postings(), 1);
        QCOMPARE(balance("Girokonto"), 9500000);
        QCOMPARE(balance("Kasse"), 0);
        QCOMPARE(w.DBTextKontostand->text(), QStringLiteral("0,00"));

        // A changed opening balance moves the balance by as much; an account with postings stays.
        QVERIFY(w.accounts().locate(QStringLiteral("Name"), {QStringLiteral("Girokonto")}));
        // The opening balance is set in currency, not storage units. 900 instead of 1.000 lowers
        // the stored balance by 1000000, from 9500000 to 8500000.
        w.accounts().edit();
        w.accounts().fieldByName(QStringLiteral("Eroeffnungssaldo")).setValue(900.0);
        QVERIFY(w.ListsPage->postPending());
        QCOMPARE(balance("Girokonto"), 8500000);
        m_messages.clear();
        // The delete is confirmed first and then refused because Girokonto still has the expense,
        // so the account can still be located.
        w.ListsPage->BitBtnKontoLoeschenClick();
        QCOMPARE(m_messages, (QList<int>{MsgDelete, MsgAccountHasPostings}));
        QVERIFY(w.accounts().locate(QStringLiteral("Name"), {QStringLiteral("Girokonto")}));
        QVERIFY(w.close());
    }

    void refusedInputStoresNothing() {
        TFormBuchfuehrung w(m_fx->services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        choose(w, QStringLiteral("Girokonto"));
        const int before = postings();
        // No amount: refused, the posting stays open for correction.
        enter(w, QDate(2026, 4, 1), QStringLiteral("Futter"), QStringLiteral("12,3,4"));
        m_messages.clear();
        QVERIFY(!w.BitBtnSpeichernClick());
        QCOMPARE(m_messages, QList<int>{MsgNoAmount});
        QVERIFY(w.entering());
        w.BitBtnAbbruchClick();
        QVERIFY(!w.entering());
        // The save question answered No discards the posting.
        m_fx->settings.speichern = false;
        m_answer = MessageService::No;
        enter(w, QDate(2026, 4, 1), QStringLiteral("Futter"), QStringLiteral("5"));
        m_messages.clear();
        QVERIFY(w.BitBtnSpeichernClick());
        QCOMPARE(m_messages, QList<int>{MsgSave});
        QVERIFY(!w.entering());
        // These are restored before the checks, so a failing comparison cannot leave the next slot
        // with the question on and No as the answer.
        m_fx->settings.speichern = true;
        m_answer = MessageService::Yes;
        QCOMPARE(postings(), before);
        QCOMPARE(balance("Girokonto"), 8500000);

        // A new account without a name is refused when the page changes, and the page stays.
        w.PageControl->setCurrentIndex(2);
        w.ListsPage->BitBtnNeuKontoClick();
        w.ListsPage->RadioGroupKontoartClick(int(Kind::Cash));
        QCOMPARE(w.accounts().state(), Table::State::Insert);
        const int shown = m_fx->shown;
        // Posting the nameless account fails, so the page change is undone and the fixture counts
        // one shown error. After undo, the change to page 0 goes through.
        w.PageControl->setCurrentIndex(0);
        QCOMPARE(w.PageControl->currentIndex(), 2);
        QCOMPARE(m_fx->shown, shown + 1); // the storage error
        w.ListsPage->BitBtnRueckgaengigClick();
        w.PageControl->setCurrentIndex(0);
        QCOMPARE(w.PageControl->currentIndex(), 0);
        QVERIFY(w.close());
    }

    void profitAndLossPrintsAndExports() {
        // Starts from a register without postings whose balances equal their opening balances,
        // which checkBalances confirms by reporting nothing.
        Query(*m_db, QStringLiteral("DELETE FROM buchung")).exec();
        Query(*m_db, QStringLiteral("UPDATE konten SET Kontostand = Eroeffnungssaldo")).exec();
        QVERIFY(Bookkeeping(*m_db).checkBalances().isEmpty());
        TFormBuchfuehrung w(m_fx->services);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        choose(w, QStringLiteral("Girokonto"));
        // In "1.234,56" the dot is the thousands separator, while "234.50" is read as 234,50.
        // Expenses total 234,50 + 0,06 = 234,56, and the result is 1.234,56 - 234,56 = 1.000,00.
        enter(w, QDate(2024, 2, 29), QStringLiteral("Welpenverkauf"), QStringLiteral("1.234,56"));
        QVERIFY(w.BitBtnSpeichernClick());
        enter(w, QDate(2024, 2, 10), QStringLiteral("Futter"), QStringLiteral("234.50"));
        QVERIFY(w.BitBtnSpeichernClick());
        enter(w, QDate(2024, 3, 1), QStringLiteral("Futter"), QStringLiteral("0,06"));
        QVERIFY(w.BitBtnSpeichernClick());

        // The next period dialog is answered with February to March 2024, so the period ends on 31
        // March and includes the 0,06 of 1 March.
        m_fx->answerWith<TStatistikDlg>([](TStatistikDlg& d) {
            d.EditVonMonat->setText(QStringLiteral("2"));
            d.EditBisMonat->setText(QStringLiteral("3"));
            d.EditJahr->setText(QStringLiteral("2024"));
            return int(QDialog::Accepted);
        });
        BookkeepingEvaluationPage* e = w.EvaluationPage;
        QCOMPARE(e->GridKategorieAuswahl->model()->rowCount(), 2); // categories only
        e->showEvaluation(BookkeepingEvaluationPage::ProfitLoss);
        QCOMPARE(e->profitChoice().period->to, QDate(2024, 3, 31));
        QCOMPARE(e->LabelEinnahmenGesamt->text(), QStringLiteral("1.234,56"));
        QCOMPARE(e->LabelAusgabenGesamt->text(), QStringLiteral("234,56"));
        QCOMPARE(e->LabelSaldo->text(), QStringLiteral("1.000,00"));

        // A month that is none keeps the previous period.
        m_fx->answerWith<TStatistikDlg>([](TStatistikDlg& d) {
            d.EditBisMonat->setText(QStringLiteral("13"));
            return int(QDialog::Accepted);
        });
        m_messages.clear();
        e->BitBtnStatistikAuswahlClick();
        QCOMPARE(m_messages, QList<int>{MsgNoPeriod});
        QCOMPARE(e->profitChoice().period->to, QDate(2024, 3, 31));

        const ReportDocument doc = e->profitAndLossDocument();
        QCOMPARE(doc.pageCount(), 2);
        QVERIFY(doc.pages[0].hasText(QStringLiteral("Einnahmen")));
        QVERIFY(doc.pages[0].hasText(QStringLiteral("1.234,56")));
        QVERIFY(doc.pages[1].hasText(QStringLiteral("Ausgaben")));
        QVERIFY(doc.pages[1].hasText(QStringLiteral("-234,56")));

        const QString file = m_dir.filePath(QStringLiteral("gv.csv"));
        // The save-file request is answered with a path in the temporary folder. With the
        // decimal-comma box checked, the amount is written 1234,56 without a thousands separator.
        m_fx->fileAnswer = [file](const FileRequest&) { return file; };
        e->CheckBoxDezimalkomma->setChecked(true);
        e->BitBtnCsvClick();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read as UTF-8 with any byte order mark removed and split at CRLF. The income
        // row ends with an empty field after its amount.
        const QStringList lines = QString::fromUtf8(f.readAll())
                                      .remove(QChar(0xFEFF))
                                      .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("Art;")));
        QVERIFY(lines[1].endsWith(QStringLiteral(";Welpenverkauf;1234,56;")));
        QVERIFY(w.close());
    }
};

QV_QTEST(BookkeepingWindowTest)
#include "BookkeepingWindowTest.moc"
