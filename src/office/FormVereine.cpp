/*
 * Lists clubs through a ReferenceWindow that is built from the field layout given by windowLayout.
 * It adds an e-mail button and a homepage link label. The label is refreshed from the current
 * record on each dataChanged and fieldChanged signal of the data source. Clicks on the link or the
 * button read the field again from the table instead of using the label text.
 */
#include "FormVereine.h"

#include "controls/DataSource.h"
#include "controls/ProgramServices.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Table.h"
#include "storage/TableNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Tag values increase by one from 5760, in the order of the fields given to windowLayout and then
// the e-mail button.
enum Tag {
    TagForm = 5760,
    TagClub,
    TagStreet,
    TagPostcode,
    TagCity,
    TagCountry,
    TagPhone,
    TagFax,
    TagContact,
    TagEmail,
    TagHomepage,
    TagWriteMail,
};
constexpr int HelpTopic = 40;

qv::ReferenceLayout windowLayout() {
    qv::ReferenceLayout l;
    l.formName = QStringLiteral("FormVereine");
    l.caption = QStringLiteral("Vereine");
    l.formTag = TagForm;
    l.table = qv::tables::vereine;
    l.index = QStringLiteral("VereinIdx");
    // Each entry gives the field name, its label, its tag and its column width.
    l.fields = {{QStringLiteral("Verein"), QStringLiteral("Verein"), TagClub, 240},
                {QStringLiteral("Strasse"), QStringLiteral("Straße"), TagStreet, 180},
                {QStringLiteral("Plz"), QStringLiteral("PLZ"), TagPostcode, 60},
                {QStringLiteral("Ort"), QStringLiteral("Ort"), TagCity, 160},
                {QStringLiteral("Land"), QStringLiteral("Land"), TagCountry, 100},
                {QStringLiteral("Telefon"), QStringLiteral("Telefon"), TagPhone, 120},
                {QStringLiteral("Telefax"), QStringLiteral("Telefax"), TagFax, 120},
                {QStringLiteral("Ansprechpartner"), QStringLiteral("Ansprechpartner"), TagContact, 160},
                {QStringLiteral("EMail"), QStringLiteral("E-Mail"), TagEmail, 180},
                {QStringLiteral("Homepage"), QStringLiteral("Homepage"), TagHomepage, 180}};
    l.helpTopic = HelpTopic;
    l.size = QSize(720, 480);
    l.numberedKey = QStringLiteral("LaufendeNummer");
    return l;
}
} // namespace

TFormVereine::TFormVereine(qv::ProgramServices& services, QWidget* parent)
    : qv::ReferenceWindow(services, windowLayout(), parent) {
    BitBtnEMail = makeButton(QStringLiteral("E-Mail schreiben"), TagWriteMail, "BitBtnEMail");
    // Inserted before the last two items of the button column. For example, with six items it goes
    // in at index 4.
    buttonColumn()->insertWidget(buttonColumn()->count() - 2, BitBtnEMail);
    connect(BitBtnEMail, &QPushButton::clicked, this, [this] { BitBtnEMailClick(); });
    LabelHomepage = new QLabel(this);
    LabelHomepage->setObjectName(QStringLiteral("LabelHomepage"));
    LabelHomepage->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LabelHomepage, &QLabel::linkActivated, this, [this] { LabelHomepageClick(); });
    // Placed in a new row below the existing rows, in the field column.
    fieldsGrid()->addWidget(LabelHomepage, fieldsGrid()->rowCount(), 1);
    connect(dataSource(), &qv::DataSource::dataChanged, this, [this] { showHomepage(); });
    connect(dataSource(), &qv::DataSource::fieldChanged, this, [this] { showHomepage(); });
    // The table is opened only after the signal connections, so the first record's homepage also
    // comes through showHomepage.
    openTable();
    showHomepage();
    services.translate(this);
}

void TFormVereine::showHomepage() {
    // Without a current record, the text stays empty, and the label then shows a single space.
    const QString page = table().isOpen() && !table().isEmpty()
                             ? table().fieldByName(QStringLiteral("Homepage")).asString().trimmed()
                             : QString();
    LabelHomepage->setText(page.isEmpty() ? QStringLiteral(" ")
                                          : QStringLiteral("<a href=\"#\">%1</a>").arg(page.toHtmlEscaped()));
}

void TFormVereine::BitBtnEMailClick() {
    if (!table().isOpen() || table().isEmpty()) return;
    const QString address = table().fieldByName(QStringLiteral("EMail")).asString().trimmed();
    if (address.isEmpty()) return;
    QUrl url;
    // The trimmed address becomes the path of a mailto URL.
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    services().openUrl(url);
}

void TFormVereine::LabelHomepageClick() {
    if (!table().isOpen() || table().isEmpty()) return;
    QString page = table().fieldByName(QStringLiteral("Homepage")).asString().trimmed();
    if (page.isEmpty()) return;
    if (!page.contains(QStringLiteral("://"))) page.prepend(QStringLiteral("https://"));
    const QUrl url(page, QUrl::StrictMode);
    // Only web addresses are opened from here.
    if (url.isValid() && (url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https")))
        services().openUrl(url);
}

// After the base class's close handling, the animal list is shown according to the Anzeigen
// setting, and windows are fitted only when Fenstergroesse is set.
void TFormVereine::tableClosed() {
    qv::ReferenceWindow::tableClosed();
    services().showAnimalList(services().settings().Anzeigen);
    if (services().settings().Fenstergroesse) services().fitWindows();
}
