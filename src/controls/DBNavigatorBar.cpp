/*
 * Builds a record navigator bar whose buttons act on the table behind a data source.
 * TDBNavigatorSpec owns one TNavButton per action and a TNavDataLink. The link's notifications
 * call ActiveChanged, DataChanged and EditingChanged, which enable each button from the table's
 * bof/eof, read-only and edit state. Mouse clicks, auto-repeat and the Space key all end in
 * BtnClick, which acts on the table and then emits OnClick. Errors from these paths go to
 * reportError. The bar's width is spread over the visible buttons, which share border pixels, and
 * FocusedButton marks the button that keyboard focus draws on.
 */
#include "DBNavigatorBar.h"

#include "language/MessageService.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

using qv::MessageService;

// Each button sets the bit at its enum value, the same bit FVisibleButtons.test(i) checks for
// Buttons[i].
TButtonSet navButtons(std::initializer_list<TNavigateBtn> buttons) {
    TButtonSet s;
    for (TNavigateBtn b : buttons)
        s.set(size_t(b));
    return s;
}

// ---------------------------------------------------------------------------------------------
// TNavButton

TNavButton::TNavButton(TDBNavigatorSpec* bar, TNavigateBtn index)
    : QAbstractButton(bar), Index(index), m_bar(bar), FRepeatTimer(new QTimer(this)) {
    // Buttons never take focus; the bar holds keyboard focus, and FocusedButton says which button
    // shows it.
    setFocusPolicy(Qt::NoFocus);
    connect(FRepeatTimer, &QTimer::timeout, this, &TNavButton::TimerExpired);
    // Clicks go through clickFromUser so that errors are reported instead of unwinding into the
    // event loop.
    connect(this, &QAbstractButton::clicked, this, [this] { m_bar->clickFromUser(Index); });
}

void TNavButton::mousePressEvent(QMouseEvent* e) {
    // The bar is told first, so focus moves to this button before the press is handled.
    if (e->button() == Qt::LeftButton) m_bar->buttonPressed(Index);
    QAbstractButton::mousePressEvent(e);
    // Auto-repeat only starts for buttons with nsAllowTimer, and only if the press left the button
    // down. The first pause is InitRepeatPause.
    if (e->button() == Qt::LeftButton && (NavStyle & nsAllowTimer) && isDown()) {
        FRepeatTimer->setInterval(InitRepeatPause);
        FRepeatTimer->start();
    }
}

void TNavButton::mouseReleaseEvent(QMouseEvent* e) {
    FRepeatTimer->stop();
    QAbstractButton::mouseReleaseEvent(e);
}

void TNavButton::TimerExpired() {
    // Every tick after the first waits RepeatPause.
    FRepeatTimer->setInterval(RepeatPause);
    // Repeating stops once the mouse no longer holds the button down, or once a step has disabled
    // it, for example Next at eof.
    if (!isDown() || !isEnabled()) {
        FRepeatTimer->stop();
        return;
    }
    try {
        m_bar->BtnClick(Index);
    } catch (const std::exception& e) {
        // The timer stops before the error is shown, so no further ticks act while it is reported.
        FRepeatTimer->stop();
        m_bar->reportError(e);
    }
}

void TNavButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // A pressed button gets a darker fill and loses the light top-left lines that give the raised
    // look.
    const bool down = isDown();
    const QPalette& pal = palette();
    p.fillRect(r, down ? pal.button().color().darker(115) : pal.button().color());
    p.setPen(pal.dark().color());
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!down) {
        p.setPen(pal.light().color());
        p.drawLine(1, 1, r.width() - 3, 1);
        p.drawLine(1, 1, 1, r.height() - 3);
    }
    QRect box = r.adjusted(3, 3, -3, -3);
    // The glyph shifts one pixel down-right with the press.
    if (down) box.translate(1, 1);
    drawGlyph(p, box, isEnabled());
    // The dotted rectangle appears only on FocusedButton, and only while the bar itself has focus.
    if (m_bar->hasFocus() && m_bar->FocusedButton == Index) {
        // The focus rectangle sits 3 pixels inside the edge and follows the pressed look.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pal.windowText().color(), 1, Qt::DotLine));
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void TNavButton::drawGlyph(QPainter& p, const QRect& box, bool enabled) const {
    // Glyphs are drawn in a 12x12 design square, scaled by the box's smaller side over 12 and kept
    // within 0.5 to 1.4. Example: a 25x25 button gives a 19x19 box, and 19/12 is clamped to 1.4.
    const qreal scale = qBound(0.5, qMin(box.width(), box.height()) / 12.0, 1.4);
    auto draw = [&](const QColor& colour, QPointF shift) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The scaled design centre (6,6) is placed on the box centre, plus half a pixel and the
        // given shift.
        p.translate(QPointF(box.center()) + QPointF(0.5, 0.5) - QPointF(6, 6) * scale + shift);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        auto poly = [&p](std::initializer_list<QPointF> pts) {
            p.drawPolygon(QPolygonF(QList<QPointF>(pts)));
        };
        // Line glyphs switch from a filled polygon to a round-capped outline of width w.
        auto stroke = [&p, &colour](qreal w) {
            p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
        };
        switch (Index) {
        case nbFirst:
            p.drawRect(QRectF(1, 1, 2, 10));
            poly({{4, 6}, {10, 1}, {10, 11}});
            break;
        case nbRW:
            poly({{0, 6}, {6, 1}, {6, 11}});
            poly({{5.5, 6}, {11.5, 1}, {11.5, 11}});
            break;
        case nbPrior:
            poly({{3, 6}, {9, 1}, {9, 11}});
            break;
        case nbNext:
            poly({{9, 6}, {3, 1}, {3, 11}});
            break;
        case nbFF:
            poly({{12, 6}, {6, 1}, {6, 11}});
            poly({{6.5, 6}, {0.5, 1}, {0.5, 11}});
            break;
        case nbLast:
            poly({{8, 6}, {2, 1}, {2, 11}});
            p.drawRect(QRectF(9, 1, 2, 10));
            break;
        case nbInsert:
            p.drawRect(QRectF(5, 1, 2, 10));
            p.drawRect(QRectF(1, 5, 10, 2));
            break;
        case nbDelete:
            p.drawRect(QRectF(1, 5, 10, 2));
            break;
        case nbEdit:
            poly({{1, 9}, {11, 9}, {6, 3}});
            break;
        case nbPost:
            stroke(2);
            p.drawPolyline(QPolygonF(QList<QPointF>{{1, 6}, {4.5, 9.5}, {11, 2}}));
            break;
        case nbCancel:
            stroke(2);
            p.drawLine(QPointF(2, 2), QPointF(10, 10));
            p.drawLine(QPointF(10, 2), QPointF(2, 10));
            break;
        case nbRefresh:
            stroke(1.6);
            // Arc angles are in sixteenths of a degree: starting at 60° and spanning 280° leaves
            // the gap where the arrowhead is drawn.
            p.drawArc(QRectF(1.5, 1.5, 9, 9), 60 * 16, 280 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            poly({{6, -0.5}, {10, 2}, {6, 4.5}});
            break;
        case nbMark:
            poly({{3, 1}, {9, 1}, {9, 11}, {6, 8}, {3, 11}});
            break;
        case nbGoto:
            stroke(1.3);
            // Goto draws the Mark shape as an outline, with a filled arrow to its right.
            p.drawPolygon(QPolygonF(QList<QPointF>{{1.5, 1}, {7, 1}, {7, 11}, {4.25, 8}, {1.5, 11}}));
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            poly({{12, 6}, {8.5, 3}, {8.5, 9}});
            break;
        }
        p.restore();
    };
    if (enabled) {
        // An enabled glyph is drawn once, in black.
        draw(QColor(0, 0, 0), {});
    } else {
        // The disabled look: an engraved grey glyph.
        draw(palette().light().color(), QPointF(1, 1));
        draw(palette().mid().color(), {});
    }
}

// ---------------------------------------------------------------------------------------------
// TNavDataLink

void TNavDataLink::activeChanged() {
    // Each notification is forwarded only when the link has a navigator.
    if (FNavigator) FNavigator->ActiveChanged();
}

void TNavDataLink::dataSetChanged() {
    if (FNavigator) FNavigator->DataChanged();
}

void TNavDataLink::editingChanged() {
    if (FNavigator) FNavigator->EditingChanged();
}

// ---------------------------------------------------------------------------------------------
// TDBNavigatorSpec

QStringList TDBNavigatorSpec::defaultHints() {
    // One hint per button, in button order. setHints uses value(i), so a shorter list leaves the
    // later buttons without a tooltip.
    return {QStringLiteral("Beggining of file"), QStringLiteral("Jump backward"),
            QStringLiteral("Previous record"),   QStringLiteral("Next record"),
            QStringLiteral("Jump forward"),      QStringLiteral("End of file"),
            QStringLiteral("New record"),        QStringLiteral("Delete record"),
            QStringLiteral("Edit record"),       QStringLiteral("Post changes"),
            QStringLiteral("Cancel changes"),    QStringLiteral("Refresh file"),
            QStringLiteral("Set Bookmark"),      QStringLiteral("Goto Bookmark")};
}

QStringList TDBNavigatorSpec::programHints() {
    // A second hint set in the same button order, for the program's own texts.
    return {QStringLiteral("Dateianfang"),          QStringLiteral("Jump backward"),
            QStringLiteral("vorheriger Datensatz"), QStringLiteral("nächster Datensatz"),
            QStringLiteral("Jump forward"),         QStringLiteral("Dateiende"),
            QStringLiteral("New record"),           QStringLiteral("Delete record"),
            QStringLiteral("Edit record"),          QStringLiteral("Post changes"),
            QStringLiteral("Cancel changes"),       QStringLiteral("Refresh file"),
            QStringLiteral("setze Marke"),          QStringLiteral("gehe zur Marke")};
}

TDBNavigatorSpec::TDBNavigatorSpec(QWidget* AOwner) : QWidget(AOwner), FDataLink(new TNavDataLink(this)) {
    // All buttons start visible, and only Prior and Next repeat while held. The bar cannot take
    // focus until setTabStop.
    FVisibleButtons.set();
    for (int i = 0; i < NavButtonCount; ++i)
        Buttons[i] = new TNavButton(this, TNavigateBtn(i));
    Buttons[nbPrior]->NavStyle |= nsAllowTimer;
    Buttons[nbNext]->NavStyle |= nsAllowTimer;
    FHints = defaultHints();
    setHints(FHints);
    setFocusPolicy(Qt::NoFocus);
    resize(241, 25);
    layoutButtons(241, 25);
    // With no data source yet, this disables every button.
    ActiveChanged();
}

TDBNavigatorSpec::~TDBNavigatorSpec() {
    delete FDataLink;
}

void TDBNavigatorSpec::setDataSource(qv::DataSource* source) {
    FDataLink->setDataSource(source); // tells the bar through activeChanged
    ActiveChanged();
}

void TDBNavigatorSpec::setVisibleButtons(TButtonSet buttons) {
    FVisibleButtons = buttons;
    // An unaligned bar is resized to whole button cells for the new count before the buttons are
    // laid out.
    const QSize s = adjustedSize(width(), height());
    if (!isAligned() && s != size()) resize(s);
    layoutButtons(width(), height());
}

void TDBNavigatorSpec::setHints(const QStringList& hints) {
    FHints = hints;
    for (int i = 0; i < NavButtonCount; ++i)
        Buttons[i]->setToolTip(m_showHint ? FHints.value(i) : QString());
}

void TDBNavigatorSpec::setShowHint(bool on) {
    m_showHint = on;
    setHints(FHints);
}

void TDBNavigatorSpec::setTabStop(bool on) {
    m_tabStop = on;
    // Only a tab-stop bar can take focus and so receive the arrow and Space keys.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

int TDBNavigatorSpec::visibleCount() const {
    // At least one, so the divisions by n in sizing and layout never divide by zero when no button
    // is visible.
    return qMax(1, int(FVisibleButtons.count()));
}

QSize TDBNavigatorSpec::adjustedSize(int AWidth, int AHeight) const {
    const int n = visibleCount();
    // Buttons overlap by one pixel, so n buttons of MinBtnSize width need n*(width-1)+1 pixels.
    int w = qMax(AWidth, n * (MinBtnSize.x() - 1) + 1);
    const int h = qMax(AHeight, MinBtnSize.y());
    const int c = (w - 1) / n;
    // An unaligned bar is snapped to n*c+1 pixels, so every button gets the same width. Example:
    // n=14 and 250 requested gives c=17 and width 239. An aligned bar keeps its width, and
    // layoutButtons spreads the rest.
    if (!isAligned()) w = n * c + 1;
    return {w, h};
}

void TDBNavigatorSpec::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    const QSize s = adjustedSize(AWidth, AHeight);
    setGeometry(ALeft, ATop, s.width(), s.height());
    layoutButtons(s.width(), s.height());
}

QSize TDBNavigatorSpec::sizeHint() const {
    // 24-pixel cells, for example 14 buttons give 337x25.
    return adjustedSize(visibleCount() * 24 + 1, 25);
}

QSize TDBNavigatorSpec::minimumSizeHint() const {
    return {visibleCount() * (MinBtnSize.x() - 1) + 1, MinBtnSize.y()};
}

// Buttons share their border pixels; the pixels left over are spread over the buttons by an
// error counter so that no two wider buttons sit next to each other when it can be avoided.
void TDBNavigatorSpec::layoutButtons(int width, int height) {
    const int n = visibleCount();
    const int c = qMax(1, (width - 1) / n);
    ButtonWidth = c + 1;
    const int space = qMax(0, width - n * c - 1);
    // Starting the counter at n/2 puts the wider buttons midway between spreads. Example: width
    // 241, n=14 gives c=17 and space=2; temp falls 7,5,3,1,-1, so the 4th and 11th visible buttons
    // get 19 pixels.
    int temp = n / 2;
    int x = 0;
    for (int i = 0; i < NavButtonCount; ++i) {
        TNavButton* b = Buttons[i];
        if (FVisibleButtons.test(size_t(i))) {
            int w = c + 1;
            temp -= space;
            if (temp < 0) {
                ++w;
                temp += n;
            }
            b->setGeometry(x, 0, w, height);
            b->setVisible(true);
            // Advancing by w-1 makes neighbours share a border pixel; the widths 12*18+2*19, less
            // 13 shared pixels, fill 241.
            x += w - 1;
        } else {
            // Hidden buttons are parked just past the right edge as well as hidden.
            b->setGeometry(width + 1, 0, c + 1, height);
            b->setVisible(false);
        }
    }
}

void TDBNavigatorSpec::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A bar managed by a layout is aligned by that layout and keeps the width it gets.
    const bool managed =
        parentWidget() && parentWidget()->layout() && parentWidget()->layout()->indexOf(this) >= 0;
    if (!isAligned() && !managed) {
        const QSize s = adjustedSize(width(), height());
        if (s != size()) {
            // The resize brings another resizeEvent, whose pass lays out the buttons, so this pass
            // stops here.
            resize(s);
            return;
        }
    }
    layoutButtons(width(), height());
}

void TDBNavigatorSpec::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Enabling or disabling the bar re-runs the button rules; a disabled bar disables every
    // button.
    if (e->type() == QEvent::EnabledChange) ActiveChanged();
}

// --- enabling --------------------------------------------------------------------------------

void TDBNavigatorSpec::ActiveChanged() {
    // DataChanged and EditingChanged each set their own buttons, and both run MarkRule.
    if (isEnabled() && FDataLink->active()) {
        DataChanged();
        EditingChanged();
    } else {
        for (TNavButton* b : Buttons)
            b->setEnabled(false);
    }
}

void TDBNavigatorSpec::DataChanged() {
    // Without an enabled bar and an active link the table is not read; every button is disabled
    // instead.
    if (!isEnabled() || !FDataLink->active()) {
        ActiveChanged();
        return;
    }
    qv::Table* t = FDataLink->table();
    // First, Prior and Jump backward need !bof, while Next, Last and Jump forward need !eof.
    const bool up = !t->bof();
    const bool dn = !t->eof();
    Buttons[nbFirst]->setEnabled(up);
    Buttons[nbPrior]->setEnabled(up);
    Buttons[nbRW]->setEnabled(up);
    Buttons[nbNext]->setEnabled(dn);
    Buttons[nbLast]->setEnabled(dn);
    Buttons[nbFF]->setEnabled(dn);
    // Delete needs a writable table and is off while bof and eof are both set.
    Buttons[nbDelete]->setEnabled(!t->isReadOnly() && !(t->bof() && t->eof()));
    MarkRule();
}

void TDBNavigatorSpec::EditingChanged() {
    if (!isEnabled() || !FDataLink->active()) {
        ActiveChanged();
        return;
    }
    // Insert needs only a writable table; Edit is on only outside edit state, and Post and Cancel
    // only in it.
    const bool canModify = !FDataLink->table()->isReadOnly();
    const bool editing = FDataLink->editing();
    Buttons[nbInsert]->setEnabled(canModify);
    Buttons[nbEdit]->setEnabled(canModify && !editing);
    Buttons[nbPost]->setEnabled(canModify && editing);
    Buttons[nbCancel]->setEnabled(canModify && editing);
    Buttons[nbRefresh]->setEnabled(true); // the bar is bound to tables only, never to SQL queries
    MarkRule();
}

void TDBNavigatorSpec::MarkRule() {
    const bool browse =
        isEnabled() && FDataLink->active() && DataSource()->state() == qv::DataSource::State::Browse;
    Buttons[nbMark]->setEnabled(browse);
    Buttons[nbGoto]->setEnabled(browse && FBM != 0);
}

// --- actions ---------------------------------------------------------------------------------

void TDBNavigatorSpec::BtnClick(TNavigateBtn Index) {
    qv::DataSource* ds = DataSource();
    // Without an active source nothing happens to the table, but OnClick is still emitted.
    if (ds && ds->isActive()) {
        qv::Table* t = ds->table();
        switch (Index) {
        case nbFirst:
            t->first();
            break;
        case nbPrior:
            t->prior();
            break;
        case nbNext:
            t->next();
            break;
        case nbLast:
            t->last();
            break;
        case nbRW:
        case nbFF: {
            // One notification for the whole jump, not one per record passed.
            ds->disableControls();
            // enableControls runs on both the normal and the exception path, so a failing moveBy
            // doesn't leave the controls off. The jump is FJump records in either direction.
            try {
                t->moveBy(Index == nbRW ? -FJump : FJump);
            } catch (...) {
                ds->enableControls();
                throw;
            }
            ds->enableControls();
            break;
        }
        case nbInsert:
            t->insert();
            break;
        case nbDelete:
            // The record is deleted without asking when FConfirmDelete is off; otherwise it is
            // deleted only on Ok.
            if (!FConfirmDelete ||
                MessageService::showText(QStringLiteral("löschen"), MessageService::Kind::Confirmation,
                                         MessageService::Ok | MessageService::Cancel,
                                         this) == MessageService::Ok)
                t->deleteRecord();
            break;
        case nbEdit:
            t->edit();
            break;
        case nbPost:
            // The data source's updateRecord runs before the table posts.
            ds->updateRecord();
            t->post();
            break;
        case nbCancel:
            t->cancel();
            break;
        case nbRefresh:
            t->refresh();
            break;
        case nbMark:
            FBM = t->bookmark();
            // Re-running MarkRule enables Goto as soon as a non-zero mark is stored.
            MarkRule();
            break;
        case nbGoto:
            if (FBM != 0) {
                // A mark whose record was deleted (or is no longer visible) moves nowhere; the
                // user is told instead of getting a storage error.
                if (t->bookmarkValid(FBM))
                    t->gotoBookmark(FBM);
                else
                    MessageService::showText(
                        MessageService::bilingual(
                            QStringLiteral("Der markierte Datensatz ist nicht mehr vorhanden."),
                            QStringLiteral("The marked record no longer exists.")),
                        MessageService::Kind::Information, MessageService::Ok, this);
            }
            break;
        }
    }
    // Emitted after the action, including when nothing moved; an action that throws skips it.
    emit OnClick(Index);
}

void TDBNavigatorSpec::clickFromUser(TNavigateBtn index) {
    // The entry point for mouse clicks and the Space key; auto-repeat catches its errors itself.
    try {
        BtnClick(index);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

// Errors of the data set reach the window's error handling (the data source's handler) rather
// than unwinding through the event loop.
void TDBNavigatorSpec::reportError(const std::exception& e) {
    // With no data source the error text is shown in a plain error message.
    if (qv::DataSource* ds = DataSource())
        ds->handleError(e);
    else
        MessageService::showText(qv::DataSource::errorText(e), MessageService::Kind::Error,
                                 MessageService::Ok, this);
}

// --- keyboard and focus ------------------------------------------------------------------------

void TDBNavigatorSpec::buttonPressed(TNavigateBtn index) {
    const TNavigateBtn old = FocusedButton;
    FocusedButton = index;
    // The bar takes focus only as a visible, enabled tab stop that hasn't already got it.
    if (m_tabStop && isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    // Both the old and the new button repaint, so the focus rectangle moves.
    Buttons[old]->update();
    Buttons[index]->update();
}

void TDBNavigatorSpec::keyPressEvent(QKeyEvent* e) {
    const TNavigateBtn old = FocusedButton;
    switch (e->key()) {
    case Qt::Key_Left:
        // Left and Right skip hidden buttons and stop at the ends without wrapping.
        for (int i = FocusedButton - 1; i >= nbFirst; --i)
            if (FVisibleButtons.test(size_t(i))) {
                FocusedButton = TNavigateBtn(i);
                break;
            }
        break;
    case Qt::Key_Right:
        for (int i = FocusedButton + 1; i <= nbGoto; ++i)
            if (FVisibleButtons.test(size_t(i))) {
                FocusedButton = TNavigateBtn(i);
                break;
            }
        break;
    case Qt::Key_Space:
        // Space clicks the focused button only while it is enabled.
        if (Buttons[FocusedButton]->isEnabled()) clickFromUser(FocusedButton);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Only handled keys are accepted; the others went to QWidget above.
    e->accept();
    if (old != FocusedButton) {
        Buttons[old]->update();
        Buttons[FocusedButton]->update();
    }
}

void TDBNavigatorSpec::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // Repainting shows or hides the focused button's dotted rectangle.
    Buttons[FocusedButton]->update();
}

void TDBNavigatorSpec::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    Buttons[FocusedButton]->update();
}
