/*
 * Shows how mean inbreeding and mean kinship develop by year for one breed, as a line chart and a
 * table, and lists the living animals with their inbreeding and kinship to the living. Computing
 * reads the whole register once through RegisterKinship and keeps the year figures and the living
 * animals. Choosing a breed only filters these kept results into the chart and both grids. The
 * computation starts by itself when the window is first shown or on the button, and the shown
 * years can be saved as CSV.
 */
#include "FormBreedFigures.h"

#include "ExactInbreeding.h"
#include "controls/FieldEditors.h"
#include "controls/ProgramServices.h"
#include "language/MessageService.h"
#include "language/Translator.h"
#include "storage/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Numbers passed to setTag and to m_services.text, each with a German default; TagYearColumns and
// TagAnimalColumns reserve two and four consecutive numbers for column titles, so TagLoop follows
// the last of them.
enum Tag {
    TagForm = 5810,
    TagBreedCaption,
    TagCompute,
    TagPageChart,
    TagPageYears,
    TagPageAnimals,
    TagComma,
    TagCsv,
    TagHelp,
    TagBack,
    TagInbreeding, // legend and column titles
    TagKinship,
    TagResult,
    TagYearColumns,                        // "Jahr", "Tiere" (the other two are the legend's)
    TagAnimalColumns = TagYearColumns + 2, // "Name", "Geb.-Datum", "Geschlecht", "Mittlere Verwandtschaft"
    TagLoop = TagAnimalColumns + 4,
};
constexpr int kHelpTopic = 181;

// A read-only grid cell, right-aligned unless right is false; the table takes ownership on
// setItem.
QTableWidgetItem* cell(const QString& text, bool right = true) {
    auto* item = new QTableWidgetItem(text);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// --- chart -------------------------------------------------------------------------------------------------

BreedTrendChart::BreedTrendChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BreedTrendChart"));
    setMinimumSize(360, 200);
    // The background is filled white whatever window colour the style gives.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BreedTrendChart::setYears(std::vector<qv::YearFigures> years, const QString& inbreeding,
                               const QString& kinship) {
    // Keeps the figures and legend texts; update schedules a repaint, and all drawing happens in
    // paintEvent.
    m_years = std::move(years);
    m_inbreeding = inbreeding;
    m_kinship = kinship;
    update();
}

void BreedTrendChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm = p.fontMetrics();
    // The left margin leaves room for a scale label such as "00,0 %"; the top leaves two text
    // lines for the legend and the bottom one line plus ticks for the years.
    const QRectF plot = QRectF(rect()).adjusted(fm.horizontalAdvance(QStringLiteral("00,0 %")) + 14,
                                                fm.height() * 2, -16, -(fm.height() + 14));
    // Nothing is drawn without years or in a plot under 20 pixels either way.
    if (m_years.empty() || plot.width() < 20 || plot.height() < 20) return;
    // lastYear is at least one past firstYear, so a single year does not divide by zero in x().
    const int firstYear = m_years.front().year, lastYear = qMax(m_years.back().year, firstYear + 1);
    // The scale reaches at least 1 %, even when every figure is 0.
    double top = 0.01;
    for (const qv::YearFigures& y : m_years)
        top = qMax(top, qMax(y.meanInbreeding, y.meanKinship));
    // A round upper end of the scale: steps of 1, 2 or 5 per cent (or tenths of them).
    const double steps[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2};
    double step = 0.5;
    // The first step giving at most six steps wins and top is rounded up to it. Example: top 0.083
    // is 8.3 steps of 0.01 but 4.15 of 0.02, so step 0.02 and top 0.10, labelled 0 to 10 %; above
    // 1.2 the step stays 0.5.
    for (double s : steps)
        if (top / s <= 6) {
            step = s;
            break;
        }
    top = std::ceil(top / step) * step;
    const auto x = [&](int year) {
        return plot.left() + plot.width() * (year - firstYear) / double(lastYear - firstYear);
    };
    const auto y = [&](double v) { return plot.bottom() - plot.height() * v / top; };

    p.setPen(QColor(225, 225, 225));
    // Adding half a step to the bound keeps the top line despite rounding in the repeated
    // additions; steps below 1 % get labels with one decimal.
    for (double v = 0; v <= top + step / 2; v += step) {
        p.drawLine(QPointF(plot.left(), y(v)), QPointF(plot.right(), y(v)));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(0, y(v) - fm.height() / 2.0, plot.left() - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QLocale().toString(v * 100, 'f', step < 0.01 ? 1 : 0) + QStringLiteral(" %"));
        p.setPen(QColor(225, 225, 225));
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // Years are labelled every yearStep years so labels stand about two label widths apart; e.g.
    // 40 years on a plot with room for 10 labels give one every 4 years.
    const int yearStep =
        qMax(1, (lastYear - firstYear) /
                    qMax(1, int(plot.width() / (fm.horizontalAdvance(QStringLiteral("0000")) * 2))));
    for (int year = firstYear; year <= lastYear; year += yearStep) {
        p.drawLine(QPointF(x(year), plot.bottom()), QPointF(x(year), plot.bottom() + 4));
        p.drawText(QRectF(x(year) - 30, plot.bottom() + 6, 60, fm.height()), Qt::AlignCenter,
                   QString::number(year));
    }
    // Draws a dot for each year, then one path through them all; value picks which figure of a
    // year is plotted.
    const auto line = [&](const QColor& colour, Qt::PenStyle style, auto value) {
        QPainterPath path;
        for (size_t i = 0; i < m_years.size(); ++i) {
            const QPointF pt(x(m_years[i].year), y(value(m_years[i])));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
            p.setBrush(colour);
            p.setPen(Qt::NoPen);
            p.drawEllipse(pt, 2.5, 2.5);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 2, style));
        p.drawPath(path);
    };
    const QColor red(190, 40, 40), blue(40, 90, 170);
    line(red, Qt::SolidLine, [](const qv::YearFigures& f) { return f.meanInbreeding; });
    line(blue, Qt::DashLine, [](const qv::YearFigures& f) { return f.meanKinship; });
    // Legend above the plot.
    double lx = plot.left();
    // Each legend entry is a short sample line and its text; the next entry starts 50 pixels after
    // the text.
    for (const auto& [colour, style, text] :
         {std::tuple{red, Qt::SolidLine, m_inbreeding}, std::tuple{blue, Qt::DashLine, m_kinship}}) {
        p.setPen(QPen(colour, 2, style));
        p.drawLine(QPointF(lx, fm.height()), QPointF(lx + 24, fm.height()));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QPointF(lx + 30, fm.height() + fm.ascent() / 2.0 - 1), text);
        lx += 50 + fm.horizontalAdvance(text);
    }
}

// --- window ------------------------------------------------------------------------------------------------

TFormBreedFigures::TFormBreedFigures(qv::ProgramServices& services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QLatin1String(WindowName));
    setWindowTitle(QStringLiteral("Inzucht im Zuchtgeschehen"));
    qv::setTag(this, TagForm);
    setAttribute(Qt::WA_DeleteOnClose);
    using qv::tagged;
    ComboBreed = new QComboBox(this);
    ComboBreed->setObjectName(QStringLiteral("ComboRasse"));
    ComboBreed->setMinimumWidth(240);
    auto* breedCaption = tagged(new QLabel(QStringLiteral("&Rasse"), this), TagBreedCaption, "LabelRasse");
    breedCaption->setBuddy(ComboBreed);
    BitBtnCompute = qv::makeButton(QStringLiteral("&Berechnen"), TagCompute, "BitBtnBerechnen", this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Chart = new BreedTrendChart(this);
    GridYears = new QTableWidget(0, 4, this);
    GridYears->setObjectName(QStringLiteral("GridJahre"));
    GridAnimals = new QTableWidget(0, 5, this);
    GridAnimals->setObjectName(QStringLiteral("GridTiere"));
    // Both grids are read-only, select whole rows and use one text line plus 6 pixels as row
    // height.
    for (QTableWidget* g : {GridYears, GridAnimals}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    // These two titles head columns in both grids and, through the year grid's header, the chart
    // legend.
    const QString inbreeding = m_services.text(TagInbreeding, QStringLiteral("Mittlere Inzucht (alle Gen.)"));
    const QString kinship = m_services.text(TagKinship, QStringLiteral("Mittlere Verwandtschaft"));
    GridYears->setHorizontalHeaderLabels({m_services.text(TagYearColumns, QStringLiteral("Jahr")),
                                          m_services.text(TagYearColumns + 1, QStringLiteral("Tiere")),
                                          inbreeding, kinship});
    GridAnimals->setHorizontalHeaderLabels(
        {m_services.text(TagAnimalColumns, QStringLiteral("Name")),
         m_services.text(TagAnimalColumns + 1, QStringLiteral("Geb.-Datum")),
         m_services.text(TagAnimalColumns + 2, QStringLiteral("Geschlecht")), inbreeding,
         m_services.text(TagAnimalColumns + 3, QStringLiteral("Verwandtschaft zu den lebenden Tieren"))});
    GridYears->setColumnWidth(2, 200);
    GridAnimals->setColumnWidth(0, 260);
    GridAnimals->setColumnWidth(3, 180);
    Pages->addTab(Chart, m_services.text(TagPageChart, QStringLiteral("Verlauf")));
    Pages->addTab(GridYears, m_services.text(TagPageYears, QStringLiteral("Jahre")));
    Pages->addTab(GridAnimals, m_services.text(TagPageAnimals, QStringLiteral("Lebende Tiere")));
    CheckComma = tagged(new QCheckBox(QStringLiteral("Dezimal&komma"), this), TagComma, "CheckKomma");
    // The decimal comma for CSV starts checked when the locale's decimal point is a comma.
    CheckComma->setChecked(QLocale().decimalPoint() == QStringLiteral(","));
    BitBtnCsv = qv::makeButton(QStringLiteral("&CSV-Export"), TagCsv, "BitBtnCsv", this);
    LabelResult = new QLabel(this);
    LabelResult->setObjectName(QStringLiteral("LabelErgebnis"));
    BitBtnHelp = qv::makeButton(QStringLiteral("&Hilfe"), TagHelp, "BitBtnHilfe", this);
    BitBtnBack = qv::makeButton(QStringLiteral("&Zurück"), TagBack, "BitBtnZurueck", this);

    auto* top = new QHBoxLayout;
    top->addWidget(breedCaption);
    top->addWidget(ComboBreed);
    top->addWidget(BitBtnCompute);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(LabelResult, 1);
    bottom->addWidget(CheckComma);
    bottom->addWidget(BitBtnCsv);
    bottom->addWidget(BitBtnHelp);
    bottom->addWidget(BitBtnBack);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addWidget(Pages, 1);
    l->addLayout(bottom);
    // CSV export stays off until ComboBreedChange shows at least one year.
    BitBtnCsv->setEnabled(false);

    connect(BitBtnCompute, &QPushButton::clicked, this, &TFormBreedFigures::BitBtnComputeClick);
    // A change of breed refilters the kept figures without computing again.
    connect(ComboBreed, &QComboBox::currentIndexChanged, this, [this] { ComboBreedChange(); });
    connect(BitBtnCsv, &QPushButton::clicked, this, &TFormBreedFigures::BitBtnCsvClick);
    connect(BitBtnHelp, &QPushButton::clicked, this, [this] { m_services.showHelp(kHelpTopic); });
    connect(BitBtnBack, &QPushButton::clicked, this, &QWidget::close);
    setMinimumSize(820, 540);
    m_services.translate(this);
}

void TFormBreedFigures::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The figures of a whole register take well under a second: they are there when the window opens.
    if (!m_computed)
        QTimer::singleShot(0, this, [this] {
            if (!m_computed) BitBtnComputeClick();
        });
}

void TFormBreedFigures::BitBtnComputeClick() {
    // Set first, so a pending start from showEvent does nothing after a manual computation.
    m_computed = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Any std::exception goes to storageError; the busy cursor is restored after the try block
    // either way.
    try {
        QElapsedTimer timer;
        timer.start();
        qv::RegisterKinship kinship(m_services.database());
        m_years = kinship.population();
        // Both vectors are by position in the order; an animal without a position (left out by a
        // loop) is skipped below.
        const std::vector<double>& f = kinship.engine().inbreedingAll();
        const std::vector<double> mk = kinship.meanKinshipToLiving();
        m_living.clear();
        QMap<QString, int> breeds;
        for (const qv::KinshipAnimal& a : kinship.animals()) {
            const int i = kinship.order().index(a.number);
            if (i < 0 || !a.alive) continue;
            m_living.push_back({a.breed, a.name, a.born, a.sex, f[i], mk[i]});
        }
        // Ascending mean kinship puts the animals least related to the living population first in
        // the grid.
        std::sort(m_living.begin(), m_living.end(),
                  [](const Living& a, const Living& b) { return a.meanKinship < b.meanKinship; });
        for (const qv::YearFigures& y : m_years)
            breeds.insert(y.breedName.isEmpty() ? QStringLiteral("–") : y.breedName, y.breed);
        const QVariant previous = ComboBreed->currentData();
        // Blocking signals keeps clear and addItem from calling ComboBreedChange on every change;
        // it is called once at the end.
        QSignalBlocker block(ComboBreed);
        ComboBreed->clear();
        for (auto it = breeds.cbegin(); it != breeds.cend(); ++it)
            ComboBreed->addItem(it.key(), it.value());
        // The breed chosen before stays chosen if it still exists; otherwise the first one is
        // chosen.
        const int keep = ComboBreed->findData(previous);
        ComboBreed->setCurrentIndex(keep >= 0 ? keep : 0);
        QString result = m_services.text(TagResult, QStringLiteral("%1 Tiere in %2 ms berechnet"))
                             .arg(kinship.animals().size())
                             .arg(timer.elapsed());
        // Parent links that run in a circle are a fault in the data: their animals are named, not counted.
        if (!kinship.order().loops().empty()) {
            // Only the first loop is named, by animal names where the register has the animal and
            // by record numbers otherwise, beside the count of every excluded animal.
            QStringList chain;
            for (int number : kinship.order().loops().front())
                chain << (kinship.animal(number) ? kinship.animal(number)->name : QString::number(number));
            result += QStringLiteral("  –  ") +
                      m_services.text(TagLoop, QStringLiteral("%1 Tiere ausgelassen, Schleife: %2"))
                          .arg(kinship.order().excluded().size())
                          .arg(chain.join(QStringLiteral(" → ")));
        }
        LabelResult->setText(result);
        ComboBreedChange();
    } catch (const std::exception& e) {
        m_services.storageError(e, QStringLiteral("catstamm"), this);
    }
    QApplication::restoreOverrideCursor();
}

void TFormBreedFigures::ComboBreedChange() {
    // With an empty combo currentData is invalid and toInt gives 0.
    const int breed = ComboBreed->currentData().toInt();
    m_shown.clear();
    for (const qv::YearFigures& y : m_years)
        if (y.breed == breed) m_shown.push_back(y);
    const QLocale locale;
    // Percent with two decimals in the locale, e.g. 0.0625 shows as 6,25 % in German.
    const auto percent = [&locale](double v) {
        return locale.toString(v * 100, 'f', 2) + QStringLiteral(" %");
    };
    GridYears->setRowCount(int(m_shown.size()));
    for (int r = 0; r < int(m_shown.size()); ++r) {
        const qv::YearFigures& y = m_shown[r];
        GridYears->setItem(r, 0, cell(QString::number(y.year)));
        GridYears->setItem(r, 1, cell(locale.toString(y.animals)));
        GridYears->setItem(r, 2, cell(percent(y.meanInbreeding)));
        GridYears->setItem(r, 3, cell(percent(y.meanKinship)));
    }
    // The breed's living animals are counted first so the grid has its final row count before
    // filling.
    int rows = 0;
    for (const Living& a : m_living)
        rows += a.breed == breed;
    GridAnimals->setRowCount(rows);
    int r = 0;
    for (const Living& a : m_living) {
        if (a.breed != breed) continue;
        GridAnimals->setItem(r, 0, cell(a.name, false));
        GridAnimals->setItem(r, 1, cell(qv::Field::dateText(a.born)));
        // Sex codes 1 and 3 show as m, every other code as w.
        GridAnimals->setItem(
            r, 2, cell(a.sex == u'1' || a.sex == u'3' ? QStringLiteral("m") : QStringLiteral("w"), false));
        GridAnimals->setItem(r, 3, cell(percent(a.f)));
        // A NaN mean kinship leaves the cell empty.
        GridAnimals->setItem(r, 4, cell(std::isnan(a.meanKinship) ? QString() : percent(a.meanKinship)));
        ++r;
    }
    // The legend texts come from the year grid's headers, so they follow the translated column
    // titles.
    Chart->setYears(m_shown, GridYears->horizontalHeaderItem(2)->text(),
                    GridYears->horizontalHeaderItem(3)->text());
    BitBtnCsv->setEnabled(!m_shown.empty());
}

void TFormBreedFigures::BitBtnCsvClick() {
    qv::FileRequest request;
    request.kind = qv::FileRequest::Kind::Save;
    // The dialog caption is the button text without its & shortcut mark; the suggested file name
    // carries the breed shown.
    request.caption = BitBtnCsv->text().remove(u'&');
    request.start = QStringLiteral("Inzucht %1.csv").arg(ComboBreed->currentText());
    request.filter = QStringLiteral("CSV (*.csv)");
    const QString path = m_services.chooseFile(request, this);
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(qv::yearFiguresCsv(m_shown, CheckComma->isChecked())) < 0 || !file.commit()) {
        // The first failing step's error text is shown together with the path.
        m_services.messageBox(file.errorString() + QStringLiteral("\n") + path,
                              qv::MessageService::Kind::Error, qv::MessageService::Ok, this);
    }
}
