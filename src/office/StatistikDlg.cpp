/*
 * A small modal dialog that asks for a month range and a year. The three fields start with the
 * values the constructor receives, and after the dialog closes fromMonth(), toMonth() and year()
 * read them back as whole numbers.
 */
#include "StatistikDlg.h"

#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "office/BookkeepingTags.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qv::books;

namespace {
// Trims the text before converting it, so " 7 " gives 7, while "7a" or an empty field gives
// nothing. No range is checked here, so "13" comes back as 13.
std::optional<int> number(const QLineEdit* e) {
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

TStatistikDlg::TStatistikDlg(qv::ProgramServices& services, int fromMonth, int toMonth, int year,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("StatistikDlg"));
    setWindowTitle(QStringLiteral("Statistik "));
    qv::setTag(this, TagDialog);

    // setMaxLength caps how many characters can be typed. The fixed width is the advance of
    // width+2 zeros plus 12 pixels, so a two-digit month field is sized for "0000".
    auto field = [this](const QString& name, int value, int width) {
        auto* e = new QLineEdit(QString::number(value), this);
        e->setObjectName(name);
        e->setMaxLength(width);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(width + 2, u'0')) + 12);
        return e;
    };
    EditVonMonat = field(QStringLiteral("EditVonMonat"), fromMonth, 2);
    EditBisMonat = field(QStringLiteral("EditBisMonat"), toMonth, 2);
    EditJahr = field(QStringLiteral("EditJahr"), year, 4);
    auto label = [this](const QString& text, int tag, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        qv::setTag(l, tag);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("von Monat"), TagFromMonth, EditVonMonat), 0, 0);
    grid->addWidget(EditVonMonat, 0, 1);
    grid->addWidget(label(QStringLiteral("bis"), TagToMonth, EditBisMonat), 0, 2);
    grid->addWidget(EditBisMonat, 0, 3);
    grid->addWidget(label(QStringLiteral("Jahr"), TagYear, EditJahr), 1, 0);
    grid->addWidget(EditJahr, 1, 1);
    grid->setColumnStretch(4, 1);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    qv::setTag(OKBtn, TagOk);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    qv::setTag(CancelBtn, TagCancel);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    // Runs last, once every widget and label exists and carries its tag.
    services.translate(this);
}

std::optional<int> TStatistikDlg::fromMonth() const {
    return number(EditVonMonat);
}
std::optional<int> TStatistikDlg::toMonth() const {
    return number(EditBisMonat);
}
std::optional<int> TStatistikDlg::year() const {
    return number(EditJahr);
}
