// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace vcl {

// Every event handler is told which object raised the event.
using TObject = QObject;

// A top-level window. The stored layout reaches the form's colour and font height through the
// properties below, which Qt Designer has no fields for.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)

public:
    explicit TForm(QWidget* owner = nullptr);

    QColor Color() const;
    void SetColor(const QColor& color);
    int FontHeight() const;
    void SetFontHeight(int height);

signals:
    void OnShow(vcl::TObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
};

// The line list of a memo.
class TStrings {
public:
    explicit TStrings(QPlainTextEdit& text) : text_(text) {}

    void Clear();
    // Adds the line and a line break after it, and leaves the insertion point at the end.
    void Append(const QString& line);

private:
    QPlainTextEdit& text_;
};

// A multi-line text pane. Its click is a left press and release both inside the pane, counted
// once on release; a double click is one click. Its selection shows only while it has the focus,
// and its text cannot be dragged away.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)

public:
    explicit TMemo(QWidget* owner = nullptr);

    TStrings& Lines() { return lines_; }

    QColor Color() const;
    void SetColor(const QColor& color);
    int FontHeight() const;
    void SetFontHeight(int height);
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

signals:
    void OnClick(vcl::TObject* Sender);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void HideSelectionWhileUnfocused();
    void DropSelection();

    TStrings lines_{*this};
    bool leftPressedInside_ = false;
};

// A push button; never a default button, so Return presses only the focused one.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* owner = nullptr);

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    // A hidden button that had the focus leaves it with the window, not with the next control.
    void setVisible(bool visible) override;

signals:
    void OnClick(vcl::TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A line of text on the form's own background. It sizes itself to its text when shown, since
// the stored size was measured in a font this machine may not have.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* owner = nullptr) : QLabel(owner) {}

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vcl
