/*
 * Builds the duplicate-name question as a small dialog with a question icon, a message and two
 * buttons, and answers it through present and keepNewRecord.
 */
#include "FormAdressegefunden.h"

#include "language/LanguageService.h"
#include "language/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The tags follow one another from TagForm and are attached to the dialog, the message and both
// buttons.
enum Tag { TagForm = 5170, TagText, TagNew, TagCancel };
}

TFormAdressegefunden::TFormAdressegefunden(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FormAdresseGefunden"));
    setWindowTitle(QStringLiteral("Name gefunden"));
    qv::setTag(this, TagForm);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Eintrag mit gleichem Namen gefunden !"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    qv::setTag(Label1, TagText);
    ButtonNew = new QPushButton(QStringLiteral("Neuaufnehmen"), this);
    ButtonNew->setObjectName(QStringLiteral("BitBtnNeu"));
    // As the default button, Neuaufnehmen is what Enter chooses, so the quick answer keeps the new
    // address.
    ButtonNew->setDefault(true);
    qv::setTag(ButtonNew, TagNew);
    ButtonCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    qv::setTag(ButtonCancel, TagCancel);
    connect(ButtonNew, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QHBoxLayout;
    text->addWidget(icon);
    text->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonNew);
    buttons->addWidget(ButtonCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(text);
    l->addSpacing(8);
    l->addLayout(buttons);
}

TFormAdressegefunden::~TFormAdressegefunden() = default;

int TFormAdressegefunden::present() {
    // Translation runs on every call, before the dialog is executed through the services.
    m_services.translate(this);
    return m_services.exec(*this);
}

// Both arguments are ignored. The answer depends only on the dialog's result: anything other than
// Accepted, including closing the window, gives false.
bool TFormAdressegefunden::keepNewRecord(bool, QWidget*) {
    return present() == QDialog::Accepted;
}
