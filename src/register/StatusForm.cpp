/*
 * Edits the status list in nine numbered slots. `fill` loads the slots from the table and
 * `setModified` enables Save and Undo. Add reveals the next hidden slot. Save trims empty trailing
 * slots and warns when animals use a status that would be removed. It may ask before writing, then
 * saves through the reference rules. Undo reloads the slots, and closing with unsaved input runs
 * Save first. `m_filling` keeps loading from counting as an edit.
 */
#include "StatusForm.h"

#include "controls/ProgramServices.h"
#include "controls/ReferenceWindow.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "settings/SystemInfo.h"
#include "storage/Catalogue.h"
#include "storage/TableNames.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qv::MessageService;
namespace ref = qv::reference;

namespace {
enum Tag { TagForm = 5450, TagStatus };
constexpr int HelpTopic = 114;
} // namespace

TStatusForm::TStatusForm(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("StatusForm"));
    setWindowTitle(QStringLiteral("Status"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = new QLabel(QStringLiteral("Status"), this);
    heading->setObjectName(QStringLiteral("LabelStatus"));
    qv::setTag(heading, TagStatus);
    auto* grid = new QGridLayout;
    grid->addWidget(heading, 0, 1);
    const qv::TableDef* def = qv::catalogue::find(qv::tables::status);
    // The edits take the field's size from the catalogue as their maximum length when the
    // catalogue knows it.
    const qv::FieldDef* field = def ? def->field(QStringLiteral("Status")) : nullptr;
    for (int i = 0; i < ref::StatusSlotCount; ++i) {
        Labels[i] = new QLabel(QString::number(i + 1), this);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Edits[i] = new QLineEdit(this);
        Edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        if (field && field->size > 0) Edits[i]->setMaxLength(field->size);
        Labels[i]->setBuddy(Edits[i]);
        grid->addWidget(Labels[i], i + 1, 0);
        grid->addWidget(Edits[i], i + 1, 1);
        // `textEdited` fires only on user input, not on `setText`, so loading the slots does not
        // mark the window modified.
        connect(Edits[i], &QLineEdit::textEdited, this, [this] { setModified(true); });
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(ref::StatusSlotCount + 1, 1);

    auto button = [this](const QString& text, int tag, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        qv::setTag(b, tag);
        return b;
    };
    BitBtnHinzufuegen = button(QStringLiteral("H&inzufügen"), qv::reftags::Add, "BitBtnHinzufuegen");
    BitBtnSpeichern = button(QStringLiteral("&Speichern"), qv::reftags::Save, "BitBtnSpeichern");
    BitBtnRueckgaengig = button(QStringLiteral("R&ückgängig"), qv::reftags::Undo, "BitBtnRueckgaengig");
    BitBtnHilfe = button(QStringLiteral("&Hilfe"), qv::reftags::Help, "BitBtnHilfe");
    BitBtnZurueck = button(QStringLiteral("&Zurück"), qv::reftags::Back, "BitBtnZurueck");
    BitBtnZurueck->setDefault(true);
    connect(BitBtnHinzufuegen, &QPushButton::clicked, this, [this] { BitBtnHinzufuegenClick(); });
    connect(BitBtnSpeichern, &QPushButton::clicked, this, [this] { BitBtnSpeichernClick(); });
    connect(BitBtnRueckgaengig, &QPushButton::clicked, this, [this] { BitBtnRueckgaengigClick(); });
    connect(BitBtnHilfe, &QPushButton::clicked, this, [this] { BitBtnHilfeClick(); });
    connect(BitBtnZurueck, &QPushButton::clicked, this, [this] { BitBtnZurueckClick(); });
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtnHinzufuegen, BitBtnSpeichern, BitBtnRueckgaengig, BitBtnHilfe})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtnZurueck);
    auto* main = new QHBoxLayout(this);
    main->addLayout(grid, 1);
    main->addLayout(buttons);
    resize(420, 380);

    fill();
    services.translate(this);
}

void TStatusForm::fill() {
    // If reading fails the error is reported and the window shows nine hidden empty slots.
    QVector<ref::StatusSlot> slotList(ref::StatusSlotCount);
    try {
        slotList = ref::statusSlots(m_services.database());
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::status, this);
    }
    m_filling = true;
    for (int i = 0; i < ref::StatusSlotCount; ++i) {
        Edits[i]->setText(slotList[i].text);
        Labels[i]->setVisible(slotList[i].visible);
        Edits[i]->setVisible(slotList[i].visible);
    }
    m_filling = false;
    setModified(false);
}

void TStatusForm::setModified(bool on) {
    // While `fill` runs, changes to the modified state are ignored.
    if (m_filling) return;
    m_modified = on;
    BitBtnSpeichern->setEnabled(on);
    BitBtnRueckgaengig->setEnabled(on);
}

QVector<ref::StatusSlot> TStatusForm::slotsShown() const {
    QVector<ref::StatusSlot> out(ref::StatusSlotCount);
    for (int i = 0; i < ref::StatusSlotCount; ++i)
        out[i] = {!Edits[i]->isHidden(), Edits[i]->text()};
    return out;
}

void TStatusForm::BitBtnHinzufuegenClick() {
    for (int i = 0; i < ref::StatusSlotCount; ++i) {
        // The first hidden slot is revealed and focused; when all nine are visible nothing
        // happens.
        if (!Edits[i]->isHidden()) continue;
        Labels[i]->show();
        Edits[i]->show();
        Edits[i]->setFocus();
        return;
    }
}

// Returns a `SaveResult` so that `closeEvent` can decide whether to close.
TStatusForm::SaveResult TStatusForm::BitBtnSpeichernClick() {
    QVector<ref::StatusSlot> slotList = slotsShown();
    const QStringList texts = ref::trimStatusSlots(slotList);
    try {
        qv::Database& db = m_services.database();
        // Example: four statuses are saved and the user blanks slots 3 and 4. Trimming leaves two
        // texts, `statusesBeyond` returns the numbers of rows 3 and 4, and the animals holding
        // them are counted.
        const int used = ref::animalsWithStatus(db, ref::statusesBeyond(db, int(texts.size())));
        if (used > 0) {
            // Animals keep the number of their status; removing it would leave them without one.
            if (m_services.message(qv::refmsg::StatusInUse, MessageService::Kind::Warning,
                                   MessageService::Yes | MessageService::No, QStringLiteral(" %1").arg(used),
                                   this) != MessageService::Yes)
                return SaveResult::Refused;
        } else if (!m_services.settings().speichern &&
                   m_services.message(qv::refmsg::Save, MessageService::Kind::Warning,
                                      MessageService::Yes | MessageService::No, {},
                                      this) != MessageService::Yes) {
            fill();
            return SaveResult::Declined;
        }
        ref::saveStatuses(db, texts);
    } catch (const std::exception& e) {
        m_services.storageError(e, qv::tables::status, this);
        return SaveResult::Refused;
    }
    // The trimmed visibility is applied only after a successful save, so a failed or refused save
    // leaves the slots as typed.
    for (int i = 0; i < ref::StatusSlotCount; ++i) {
        Labels[i]->setVisible(slotList[i].visible);
        Edits[i]->setVisible(slotList[i].visible);
    }
    setModified(false);
    // Tells the services that the status table changed.
    m_services.referenceTableChanged(qv::tables::status);
    return SaveResult::Saved;
}

void TStatusForm::BitBtnRueckgaengigClick() {
    fill();
}

void TStatusForm::BitBtnHilfeClick() {
    m_services.showHelp(HelpTopic, this);
}

void TStatusForm::BitBtnZurueckClick() {
    close();
}

void TStatusForm::closeEvent(QCloseEvent* event) {
    // Slots typed but not saved are saved on closing (with the usual question); a refused save keeps the
    // window so that nothing is lost unseen.
    if (m_modified && BitBtnSpeichernClick() == SaveResult::Refused) {
        // Only a refused save keeps the window open; Declined and Saved both let it close.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
