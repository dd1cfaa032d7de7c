#pragma once
// The painted chart of the pedigree window: 510 white one-line fields over eight generations with
// their brackets and captions, the pictures of generations 1 to 5, and as child widgets the proband's
// picture and data lines and the pop-up panel of a clicked ancestor. Pictures are decoded at the size
// of their frame when they first come into view and kept while the chart lives.

#include "EightGenerations.h"

#include <QFrame>
#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

namespace qv {

class PedigreeChart : public QWidget {
    Q_OBJECT
public:
    explicit PedigreeChart(QWidget* parent = nullptr);

    // Captions by text number (the interface language).
    void setCaptionText(std::function<QString(int)> text);
    void setFields(const EightGenerations& chart);

    QString fieldText(int generation, int position) const;
    // The field at a point of the chart: {generation, position}, or {0, 0} on the background.
    static QPair<int, int> fieldAt(const QPoint& point);

    // The proband's picture (empty path hides the frame) and data lines.
    void setProbandPicture(const QString& path);
    void setProbandLines(const QStringList& lines);
    // The pop-up panel at a field: its lines and, when the path is not empty, a picture beside them.
    void showPopup(int generation, int position, const QStringList& lines, const QString& picture);
    void hidePopup();
    // Blanks that make room for the pop-up's picture beside its lines.
    static constexpr int PopupIndent = 38;

    QFrame* PanelKatze = nullptr;
    QLabel* ImageKatze = nullptr;
    QPlainTextEdit* MemoKatze = nullptr;
    QFrame* PanelStammbaumInfo = nullptr;
    QPlainTextEdit* MemoStammbaumInfo = nullptr;
    QLabel* ImageStammbaumInfo = nullptr;

signals:
    // Any mouse button pressed on a field ({0, 0}: on the background).
    void pressed(int generation, int position, Qt::MouseButton button);
    // Left click on a field.
    void clicked(int generation, int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap picture(const QString& path, const QSize& frame, int margin);

    QVector<QString> m_texts = QVector<QString>(EightGenerations::FieldCount);
    QVector<QString> m_pictures = QVector<QString>(EightGenerations::FieldCount);
    std::function<QString(int)> m_captionText;
    QHash<QString, QPixmap> m_pixmaps;
    QPair<int, int> m_pressedField{0, 0};
};

} // namespace qv
