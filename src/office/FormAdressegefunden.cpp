#include "FormAdressegefunden.h"

#include "language/LanguageService.h"
#include "language/Translator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
enum Tag { TagForm = 5170, TagText, TagNeu, TagAbbrechen };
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
    BitBtnNeu = new QPushButton(QStringLiteral("Neuaufnehmen"), this);
    BitBtnNeu->setObjectName(QStringLiteral("BitBtnNeu"));
    BitBtnNeu->setDefault(true);
    qv::setTag(BitBtnNeu, TagNeu);
    BitBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtnAbbrechen->setObjectName(QStringLiteral("BitBtnAbbrechen"));
    qv::setTag(BitBtnAbbrechen, TagAbbrechen);
    connect(BitBtnNeu, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QHBoxLayout;
    text->addWidget(icon);
    text->addWidget(Label1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnNeu);
    knoepfe->addWidget(BitBtnAbbrechen);
    auto* l = new QVBoxLayout(this);
    l->addLayout(text);
    l->addSpacing(8);
    l->addLayout(knoepfe);
}

TFormAdressegefunden::~TFormAdressegefunden() = default;

int TFormAdressegefunden::zeigen() {
    m_services.translate(this);
    return m_services.exec(*this);
}

bool TFormAdressegefunden::keepNewRecord(bool, QWidget*) {
    return zeigen() == QDialog::Accepted;
}
