/*
 * Builds a modal yes/no dialog once, with a question icon, a bold message, and two buttons wired
 * to accept and reject. present translates it, sets the cancel caption for the current state and
 * runs it through the services' exec. keepNewRecord reduces that result to a bool for callers that
 * use the NameFoundQuestion interface.
 */
#include "FormKatzegefunden.h"

#include "language/LanguageService.h"
#include "language/MessageService.h"
#include "language/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// TagText and TagNew follow TagForm as 3551 and 3552; the cancel button has no tag.
enum Tag { TagForm = 3550, TagText, TagNew };
}

TFormKatzegefunden::TFormKatzegefunden(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FormKatzeGefunden"));
    setWindowTitle(QStringLiteral(" Katze gefunden"));
    qv::setTag(this, TagForm);
    setModal(true);

    auto* symbol = new QLabel(this);
    // The standard question icon of the current style, drawn at 32 by 32 pixels.
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Katze mit gleichem Namen gefunden !"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    qv::setTag(Label1, TagText);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    ButtonNew = new QPushButton(QStringLiteral("Neuaufnehmen"), this);
    ButtonNew->setObjectName(QStringLiteral("BtnNeu"));
    qv::setTag(ButtonNew, TagNew);
    // As the default button, Enter takes the new record.
    ButtonNew->setDefault(true);
    // Its caption depends on the state and is set on every showing; no language row.
    ButtonCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("BtnAbbrechen"));
    // Both buttons get the same minimum width, so the longer cancel captions do not make the row
    // uneven.
    for (QPushButton* b : {ButtonNew, ButtonCancel})
        b->setMinimumWidth(110);

    auto* top = new QHBoxLayout;
    top->addWidget(symbol);
    top->addSpacing(8);
    top->addWidget(Label1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonNew);
    buttons->addWidget(ButtonCancel);
    buttons->addStretch(1);
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(16, 16, 16, 12);
    mainLayout->addLayout(top);
    mainLayout->addSpacing(12);
    mainLayout->addLayout(buttons);

    // Accept means keep the new animal and reject means use the existing one; present returns the
    // dialog's result code.
    connect(ButtonNew, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormKatzegefunden::~TFormKatzegefunden() = default;

int TFormKatzegefunden::present(bool newAncestor) {
    // Translation runs first on every showing, and the cancel caption is set after it, so nothing
    // overwrites it.
    m_services.translate(this);
    // bilingual picks between the German and English captions; newAncestor selects "Tier laden"
    // instead of cancel.
    ButtonCancel->setText(
        newAncestor
            ? qv::MessageService::bilingual(QStringLiteral("Tier laden"), QStringLiteral("Load Animal"))
            : qv::MessageService::bilingual(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")));
    return m_services.exec(*this);
}

// The parent argument is unused; the dialog runs with the parent it was built with.
bool TFormKatzegefunden::keepNewRecord(bool newAncestor, QWidget*) {
    return present(newAncestor) == QDialog::Accepted;
}
