// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/controls.hpp"

#include "vcl/application.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextOption>
#include <cstdlib>

namespace vcl {

namespace {

// Text sits this close to a memo's edges, so that a narrow pane keeps room for its text.
constexpr int MemoTextMargin = 1;

QColor PaletteColor(const QWidget& widget, QPalette::ColorRole role) {
    return widget.palette().color(role);
}

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// Stored font heights are negative character heights in pixels; a pixel size keeps the layout
// and its fonts in proportion whatever the screen's density.
void SetPixelHeight(QWidget& widget, int height) {
    QFont font = widget.font();
    font.setPixelSize(std::abs(height));
    widget.setFont(font);
}

int PixelHeight(const QWidget& widget) {
    return -widget.font().pixelSize();
}

} // namespace

TForm::TForm(QWidget* owner) : QWidget(owner) {}

QColor TForm::Color() const {
    return PaletteColor(*this, QPalette::Window);
}

void TForm::SetColor(const QColor& color) {
    SetPaletteColor(*this, QPalette::Window, color);
}

int TForm::FontHeight() const {
    return PixelHeight(*this);
}

void TForm::SetFontHeight(int height) {
    SetPixelHeight(*this, height);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is the window system's doing and is no show of the form.
    if (event->spontaneous()) {
        return;
    }
    if (focusWidget() == nullptr) {
        focusNextChild();
    }
    RunHandler([this] { emit OnShow(this); });
}

void TStrings::Clear() {
    text_.clear();
}

void TStrings::Append(const QString& line) {
    QTextCursor end(text_.document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + '\n');
    // An insertion point at the end with nothing selected has moved along with the text: setting
    // it again would only repaint the pane's selection and report a move that did not happen.
    const QTextCursor current = text_.textCursor();
    if (current.position() != end.position() || current.hasSelection()) {
        text_.setTextCursor(end);
    }
    text_.ensureCursorVisible();
}

TMemo::TMemo(QWidget* owner) : QPlainTextEdit(owner) {
    document()->setDocumentMargin(MemoTextMargin);
    // A memo wraps its lines between words. Set now, while its font is the toolkit's, the change
    // costs nothing; set by a stored layout after the memo's own face, it would measure the text
    // in that face before the layout has finished with it (see event()).
    setWordWrapMode(QTextOption::WordWrap);
    HideSelectionWhileUnfocused();
}

// The pane paints its selection in the inactive colours whenever it lacks the focus; with no
// brush for either, the selected text is drawn as any other, so a selection is seen only while
// the pane is focused.
void TMemo::HideSelectionWhileUnfocused() {
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::NoBrush);
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText, Qt::NoBrush);
    setPalette(palette);
}

void TMemo::DropSelection() {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        cursor.clearSelection();
        setTextCursor(cursor);
    }
}

QColor TMemo::Color() const {
    return PaletteColor(*this, QPalette::Base);
}

void TMemo::SetColor(const QColor& color) {
    SetPaletteColor(*this, QPalette::Base, color);
}

int TMemo::FontHeight() const {
    return PixelHeight(*this);
}

void TMemo::SetFontHeight(int height) {
    SetPixelHeight(*this, height);
}

QColor TMemo::FontColor() const {
    return PaletteColor(*this, QPalette::Text);
}

void TMemo::SetFontColor(const QColor& color) {
    SetPaletteColor(*this, QPalette::Text, color);
}

// A stored layout gives a memo its face, its height and its style one at a time, and each change
// of the memo's font lays its text out again in that font, loading the font first: fonts the memo
// never shows, each looked up and read before the first frame. Until the memo is polished, just
// before it is first shown, its text keeps the toolkit's font; polishing hands it the font the
// memo has by then, and from then on the text follows every change at once.
bool TMemo::event(QEvent* event) {
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Polish) {
        document()->setDefaultFont(font());
    }
    return handled;
}

void TMemo::changeEvent(QEvent* event) {
    const bool fontChange =
        event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange;
    if (fontChange && !testAttribute(Qt::WA_WState_Polished)) {
        // The text edit's own handling of a font change is only to lay the text out in it.
        QAbstractScrollArea::changeEvent(event);
        return;
    }
    QPlainTextEdit::changeEvent(event);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
    leftPressedInside_ = event->button() == Qt::LeftButton;
    // Qt starts dragging the text when a press lands on the selection, and a drag swallows the
    // release, so the click would be lost. Here the press starts a new selection instead; with
    // Shift it extends the old one, which never drags.
    if (leftPressedInside_ && !event->modifiers().testFlag(Qt::ShiftModifier)) {
        DropSelection();
    }
    QPlainTextEdit::mousePressEvent(event);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of the pair has already made its click.
    leftPressedInside_ = false;
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    const bool clicked = leftPressedInside_ && event->button() == Qt::LeftButton &&
                         viewport()->rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        leftPressedInside_ = false;
    }
    if (clicked) {
        RunHandler([this] { emit OnClick(this); });
    }
}

TButton::TButton(QWidget* owner) : QPushButton(owner) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this,
            [this] { RunHandler([this] { emit OnClick(this); }); });
}

void TButton::setVisible(bool visible) {
    // Qt would pass the focus on to the next control, and Return would then press that one.
    QWidget* const form = window();
    if (!visible && form != this && form->focusWidget() == this) {
        form->setFocus(Qt::OtherFocusReason);
    }
    QPushButton::setVisible(visible);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // At once: Qt's animated press clicks 100 ms later, when another event may have hidden
        // the button in between, and a hidden button must not click.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TLabel::showEvent(QShowEvent* event) {
    adjustSize();
    QLabel::showEvent(event);
}

} // namespace vcl
