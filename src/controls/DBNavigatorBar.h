#pragma once
// TDBNavigatorSpec: the record bar of every data window. Fourteen buttons move through the data
// set, edit it, jump a fixed number of records, and set and return to one remembered record.

#include "DataSource.h"

#include <QAbstractButton>
#include <QStringList>
#include <QTimer>
#include <bitset>
#include <initializer_list>

// The buttons in their order on the bar; the order is also the index passed to the click event.
enum TNavigateBtn {
    nbFirst,
    nbRW,
    nbPrior,
    nbNext,
    nbFF,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh,
    nbMark,
    nbGoto
};
constexpr int NavButtonCount = 14;

using TButtonSet = std::bitset<NavButtonCount>;
TButtonSet navButtons(std::initializer_list<TNavigateBtn> buttons);

enum TNavButtonStyleFlag { nsAllowTimer = 0x1, nsFocusRect = 0x2 };
using TNavButtonStyle = int;

class TDBNavigatorSpec;

class TNavButton : public QAbstractButton {
    Q_OBJECT
public:
    TNavButton(TDBNavigatorSpec* bar, TNavigateBtn index);

    TNavigateBtn Index;
    TNavButtonStyle NavStyle = 0;
    QTimer* repeatTimer() const { return FRepeatTimer; }
    // One expiry of the repeat timer: from now on every 100 ms, a click while the button is held.
    void TimerExpired();

    static constexpr int InitRepeatPause = 400;
    static constexpr int RepeatPause = 100;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void drawGlyph(QPainter& p, const QRect& box, bool enabled) const;
    TDBNavigatorSpec* m_bar;
    QTimer* FRepeatTimer;
};

class TNavDataLink : public qv::DataLink {
public:
    explicit TNavDataLink(TDBNavigatorSpec* nav) : FNavigator(nav) {}
    ~TNavDataLink() override { FNavigator = nullptr; }

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void editingChanged() override;

private:
    TDBNavigatorSpec* FNavigator;
};

class TDBNavigatorSpec : public QWidget {
    Q_OBJECT
    // The language service hands the translated button hints over through this property.
    Q_PROPERTY(QStringList navigatorHints READ Hints WRITE setHints)
public:
    explicit TDBNavigatorSpec(QWidget* AOwner = nullptr);
    ~TDBNavigatorSpec() override;

    void setDataSource(qv::DataSource* source);
    qv::DataSource* DataSource() const { return FDataLink->dataSource(); }
    void setVisibleButtons(TButtonSet buttons);
    TButtonSet VisibleButtons() const { return FVisibleButtons; }
    void setJump(int n) { FJump = n; }
    int Jump() const { return FJump; }
    // One hint per button in button order; an entry that is missing or empty leaves its button
    // without a hint. Setting the list reassigns every button's hint at once.
    void setHints(const QStringList& hints);
    QStringList Hints() const { return FHints; }
    static QStringList defaultHints();
    static QStringList programHints(); // the hints the program's windows show in German
    void setShowHint(bool on);
    bool ShowHint() const { return m_showHint; }
    void setConfirmDelete(bool on) { FConfirmDelete = on; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    // A bar placed in a layout ("aligned") keeps the width it is given; otherwise its width is
    // cut to what the buttons fill.
    void setAligned(bool on) { m_aligned = on; }
    bool isAligned() const { return m_aligned; }
    void setTabStop(bool on);
    bool TabStop() const { return m_tabStop; }

    // Adjusts the size as the layout rule says, then applies it.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The size the bar takes for a requested size.
    QSize adjustedSize(int AWidth, int AHeight) const;
    // Performs a button's action as if it had been clicked. Errors of the data set are not caught.
    void BtnClick(TNavigateBtn Index);

    TNavButton* button(TNavigateBtn b) const { return Buttons[b]; }
    int ButtonWidth = 0;
    const QPoint MinBtnSize{20, 18};
    TNavigateBtn FocusedButton = nbFirst;
    bool hasMark() const { return FBM != 0; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnClick(TNavigateBtn Button);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    friend class TNavButton;
    friend class TNavDataLink;
    void ActiveChanged();
    void DataChanged();
    void EditingChanged();
    void MarkRule();
    void layoutButtons(int width, int height);
    int visibleCount() const;
    void clickFromUser(TNavigateBtn index); // mouse, Space and the repeat timer
    void buttonPressed(TNavigateBtn index);
    void reportError(const std::exception& e);

    TNavDataLink* FDataLink;
    TButtonSet FVisibleButtons;
    QStringList FHints;
    bool FConfirmDelete = true;
    qv::Table::Bookmark FBM = 0;
    int FJump = 50;
    TNavButton* Buttons[NavButtonCount];
    bool m_aligned = false;
    bool m_tabStop = false;
    bool m_showHint = true;
};
