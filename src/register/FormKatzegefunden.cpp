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
enum Tag { TagForm = 3550, TagText, TagNeu };
}

TFormKatzegefunden::TFormKatzegefunden(qv::ProgramServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("FormKatzeGefunden"));
    setWindowTitle(QStringLiteral(" Katze gefunden"));
    qv::setTag(this, TagForm);
    setModal(true);

    auto* symbol = new QLabel(this);
    symbol->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = new QLabel(QStringLiteral("Katze mit gleichem Namen gefunden !"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    qv::setTag(Label1, TagText);
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);

    BtnNeu = new QPushButton(QStringLiteral("Neuaufnehmen"), this);
    BtnNeu->setObjectName(QStringLiteral("BtnNeu"));
    qv::setTag(BtnNeu, TagNeu);
    BtnNeu->setDefault(true);
    // Its caption depends on the state and is set on every showing; no language row.
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    for (QPushButton* b : {BtnNeu, BtnAbbrechen})
        b->setMinimumWidth(110);

    auto* oben = new QHBoxLayout;
    oben->addWidget(symbol);
    oben->addSpacing(8);
    oben->addWidget(Label1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(BtnNeu);
    knoepfe->addWidget(BtnAbbrechen);
    knoepfe->addStretch(1);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(16, 16, 16, 12);
    haupt->addLayout(oben);
    haupt->addSpacing(12);
    haupt->addLayout(knoepfe);

    connect(BtnNeu, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

TFormKatzegefunden::~TFormKatzegefunden() = default;

int TFormKatzegefunden::zeigen(bool neuerVorfahre) {
    m_services.translate(this);
    BtnAbbrechen->setText(
        neuerVorfahre
            ? qv::MessageService::bilingual(QStringLiteral("Tier laden"), QStringLiteral("Load Animal"))
            : qv::MessageService::bilingual(QStringLiteral("&Abbrechen"), QStringLiteral("&Cancel")));
    return m_services.exec(*this);
}

bool TFormKatzegefunden::keepNewRecord(bool newAncestor, QWidget*) {
    return zeigen(newAncestor) == QDialog::Accepted;
}
