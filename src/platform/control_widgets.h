#pragma once
// Inside the layer: the Qt widgets behind buttons, statics and edits, with the behaviour of
// their Windows styles (bitmap faces, multi-line captions, non-automatic check boxes, radio
// groups by WS_GROUP, CR LF line ends of multi-line edits).

#include "platform/win_types.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace platform::detail {

class PushButtonWidget : public QPushButton {
public:
    PushButtonWidget(QWidget* parent, DWORD dwStyle);
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    void SetImage(const QImage& image);
    // Where a bitmap face is drawn: the button less its frame.
    QSize FaceArea() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Refresh();
    DWORD m_style;
    QString m_caption;
    QImage m_image;
};

class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(QWidget* parent, DWORD dwStyle);

protected:
    void nextCheckState() override;
    // The whole control takes the click, as on Windows.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool m_auto;
};

class RadioWidget : public QRadioButton {
public:
    RadioWidget(QWidget* parent, DWORD dwStyle);

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    bool m_auto;
};

class StaticWidget : public QLabel {
public:
    StaticWidget(QWidget* parent, DWORD dwStyle);
    // A bitmap static shows the image (sized to it unless SS_CENTERIMAGE); false when it
    // already showed the same picture.
    bool SetImage(const QImage& image);
    bool IsBitmap() const;

private:
    DWORD m_style;
    QImage m_image;
};

class MultiLineEdit : public QTextEdit {
public:
    MultiLineEdit(QWidget* parent, DWORD dwStyle);
    void SetCrLfText(const QString& text);
    QString CrLfText() const;

private:
    void AlignLines();
    DWORD m_style;
};

// Breaks text into lines no wider than width (a word longer than the line stays whole).
QString WrapWords(const QString& text, const QFontMetrics& fm, int width);

} // namespace platform::detail
